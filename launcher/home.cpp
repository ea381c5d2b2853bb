#include "launcher/home.h"

#include <cstdlib>

#include "base/text.h"
#include "host/dos/boot_environment.h"
#include "host/dos/path.h"

namespace launcher {
namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

void SettleHomeEnvironment() {
  const char* named = std::getenv("TAMBRIL");
  std::string home = IsSet(named) ? named : dos::kDefaultHome;
  std::string full;
  if (IsSet(named) && dos::FullPath(home, full) == 0) {
    home = full;
    setenv("TAMBRIL", home.c_str(), 1);
  }
  // The interpreter a home is installed with; the boot environment's
  // default belongs to the default home only.
  if (!IsSet(std::getenv("COMSPEC"))) {
    setenv("COMSPEC", base::JoinDosPath(home, "COMMAND.COM").c_str(), 1);
  }
}

std::string HomeDirectory(const std::string& startDir) {
  const char* home = std::getenv("TAMBRIL");
  return IsSet(home) ? home : startDir;
}

}  // namespace launcher
