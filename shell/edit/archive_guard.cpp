#include "shell/edit/archive_guard.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "shell/menu/shell_state.h"

namespace edit {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProbeFile = "$$$$.$$$";

// The host folder behind a DOS path, with links resolved; empty when it
// cannot be found.
fs::path HostFolder(const std::string& dosPath) {
  std::string host;
  if (dos::ResolvePath(dosPath, host, true) != 0) return {};
  std::error_code ec;
  fs::path canonical = fs::canonical(host, ec);
  return ec ? fs::path() : canonical;
}

// True when `inner` is `outer` or lies below it.
bool Within(const fs::path& inner, const fs::path& outer) {
  if (inner.empty() || outer.empty()) return false;
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end();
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
  fs::path packed = HostFolder(full);
  fs::path home = HostFolder(startDir);
  if (Within(home, packed)) return "Can Not Archive " + full + ": It Holds TAMBRIL";
  if (Within(packed, HostFolder(menu::JoinDir(startDir, "$$$$")))) {
    return "Can Not Archive TAMBRIL's Work Directory";
  }
  const char* userHome = std::getenv("HOME");
  if (userHome != nullptr && *userHome != '\0') {
    std::error_code ec;
    fs::path user = fs::canonical(userHome, ec);
    if (!ec && Within(user, packed)) return "Can Not Archive " + full + ": It Holds Your Home";
  }
  if (!Writable(runDir)) return "Can Not Write An Archive In " + runDir;
  return "";
}

}  // namespace edit
