// libFuzzer target: the TAMBRIL.INF reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "tests/shell/filemgr/fuzz/association_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  filemgr::CheckAssociations({reinterpret_cast<const char*>(data), size});
  return 0;
}
