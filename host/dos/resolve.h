// Resolution of DOS paths with the details the DOS services need: the host
// path, whether it exists, its host status and its canonical DOS form.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/dos/devices.h"

namespace dos {

struct Resolved {
  int drive = -1;
  std::vector<std::string> dosNames;  // canonical component names
  std::string host;                   // host path (a device's host file)
  std::string hostFolder;             // host path of the containing folder
  std::string hostName;               // last host component ("" at the root)
  bool exists = false;
  Device device = Device::kNone;
  struct stat st = {};  // valid when exists
  bool IsDir() const { return exists && S_ISDIR(st.st_mode); }
  bool IsRoot() const { return dosNames.empty(); }
};

// Resolves a DOS path (see ResolvePath). With mustExist false a missing final
// component gives exists false and its DOS form as name.
int Resolve(std::string_view dosPath, bool mustExist, Resolved& out);

// The deepest folder of a DOS path that exists: the path itself when it is
// a folder, else the nearest folder above it (the drive root at least).
// Errors: 15/152 from the drive, 3 when a component on the way is a file.
int NearestFolder(std::string_view dosPath, Resolved& folder);

// "C:\GAMES\GOLF" from a resolution.
std::string CanonicalPath(const Resolved& r);

// Joins a host folder and a name without doubling the slash.
std::string JoinHostPath(const std::string& folder, std::string_view name);

// The last component of a DOS path as typed ("" when it ends in a separator
// or is only a drive), and everything before it.
std::string_view LastComponent(std::string_view path);
std::string_view FolderPart(std::string_view path);

}  // namespace dos
