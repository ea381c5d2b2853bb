#include "player/drivers/card/resident_library.h"

#include <dlfcn.h>

namespace sound {

void KeepLibraryOf(const void* symbol) {
  Dl_info info;
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return;
  // Already loaded: this only marks it never to be unloaded.
  dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace sound
