#include "player/loader/driver_loader.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "host/dos/path.h"
#include "host/machine.h"
#include "host/program.h"

namespace player {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The host path made absolute and free of links; empty when it is not there.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string absolute = real;
  std::free(real);
  return absolute;
}

// The host file of a DOS path, made absolute so that the loader never
// searches its own paths for it; empty when there is none.
std::string HostFile(const std::string& dosPath) {
  std::string host;
  if (dos::ResolvePath(dosPath, host, true) != 0) return "";
  return RealPath(host);
}

// True when the real file lies in the folder of the running player.
bool OneOfOurs(const std::string& realFile) {
  std::string own = RealPath(host::ProgramFolder());
  size_t slash = realFile.rfind('/');
  return !own.empty() && slash == own.size() && realFile.compare(0, slash, own) == 0;
}

std::string FindDriver(std::string_view name) {
  std::string sound = Env("SOUND");
  if (!sound.empty()) {
    std::string found = HostFile(sound + "\\DRV\\" + std::string(name));
    if (!found.empty()) return found;
  }
  std::string home = Env("TAMBRIL");
  if (home.empty()) return "";
  return HostFile(home + "\\" + std::string(name));
}

}  // namespace

sound::DriverEntry LoadDriver(std::string_view name, MemoryArena& arena) {
  std::string file = FindDriver(name);
  if (file.empty() || !OneOfOurs(file)) return nullptr;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  auto entry = reinterpret_cast<sound::DriverEntry>(dlsym(library, sound::kDriverEntryName));
  if (entry == nullptr) {
    dlclose(library);
    return nullptr;
  }
  arena.AddImage(library);
  return entry;
}

std::string BlasterText(size_t maxLength) { return Env("BLASTER").substr(0, maxLength); }

sound::DriverRegs NewRegs(MemoryArena& arena) {
  sound::DriverRegs regs{};
  regs.ds = regs.es = MemoryArena::kDataSeg;
  regs.memory = arena.Base();
  regs.memorySize = MemoryArena::kSize;
  regs.mixer = &host::Machine().mixer;
  return regs;
}

void PutFar(sound::DriverRegs& regs, FarPtr p) {
  regs.dx = p.seg;
  regs.ax = p.off;
}

uint16_t CallDriver(sound::DriverEntry entry, uint16_t function, sound::DriverRegs& regs) {
  regs.bx = function;
  regs.ax = entry(function, &regs);
  return regs.ax;
}

}  // namespace player
