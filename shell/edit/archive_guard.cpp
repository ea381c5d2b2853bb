#include "shell/edit/archive_guard.h"

#include <limits.h>
#include <stdlib.h>

#include <cstdlib>

#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "shell/menu/shell_state.h"

namespace edit {
namespace {

constexpr const char* kProbeFile = "$$$$.$$$";

// A host path with links resolved; empty when it cannot be found. (realpath
// rather than std::filesystem, which would bring the C++ locale machinery
// into the shell.)
std::string Canonical(const std::string& host) {
  char resolved[PATH_MAX];
  return realpath(host.c_str(), resolved) != nullptr ? resolved : "";
}

// The host folder behind a DOS path, with links resolved; empty when it
// cannot be found.
std::string HostFolder(const std::string& dosPath) {
  std::string host;
  if (dos::ResolvePath(dosPath, host, true) != 0) return {};
  return Canonical(host);
}

// True when `inner` is `outer` or lies below it (both canonical).
bool Within(const std::string& inner, const std::string& outer) {
  if (inner.empty() || outer.empty()) return false;
  if (outer == "/") return true;
  return inner == outer || inner.compare(0, outer.size() + 1, outer + "/") == 0;
}

bool Writable(const std::string& dir) {
  std::string probe = menu::JoinDir(dir, kProbeFile);
  int handle = -1;
  int error = dos::CreateNew(probe, handle);
  if (error == 0) {
    dos::Close(handle);
    dos::Delete(probe);
    return true;
  }
  // A probe file left by someone else: it may be written without changing it.
  if (!dos::FileExists(probe) || dos::Open(probe, dos::kOpenWrite, handle) != 0) return false;
  dos::Close(handle);
  return true;
}

}  // namespace

std::string ArchiveFolderRefusal(const std::string& runDir, const std::string& folder,
                                 const std::string& startDir) {
  std::string full;
  if (dos::FullPath(folder, full) != 0) return "Directory " + folder + " Not Found";
  if (full.size() == 3) return "Can Not Archive The Root Directory " + full;
  std::string packed = HostFolder(full);
  std::string home = HostFolder(startDir);
  if (Within(home, packed)) return "Can Not Archive " + full + ": It Holds TAMBRIL";
  if (Within(packed, HostFolder(menu::JoinDir(startDir, "$$$$")))) {
    return "Can Not Archive TAMBRIL's Work Directory";
  }
  const char* userHome = std::getenv("HOME");
  if (userHome != nullptr && *userHome != '\0') {
    if (Within(Canonical(userHome), packed)) {
      return "Can Not Archive " + full + ": It Holds Your Home";
    }
  }
  if (!Writable(runDir)) return "Can Not Write An Archive In " + runDir;
  return "";
}

}  // namespace edit
