/*
 * Turns DOS path text into a drive and components, walks those through the host folders, and maps
 * host paths back. SplitFullPath does the lexical half without touching the disk; Resolve and
 * NearestFolder then start at the drive root and look up one component at a time, each in the host
 * folder found before it. Relative paths depend on the current drive and directories kept in
 * host::Machine(). SplitFullPath and Resolve only return their error, while the wrappers around
 * them also record it through SetLastError.
 */
#include "host/dos/path.h"

#include <sys/stat.h>

#include <cstring>

#include "base/text.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/resolve.h"
#include "host/machine.h"

namespace dos {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Also true for an empty string; AddComponents has dealt with that, "." and ".." before it asks.
bool OnlyDots(std::string_view s) { return s.find_first_not_of('.') == std::string_view::npos; }

bool HasDriveSpec(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// Adds the components of text ("GAMES\GOLF") to parts, "." and ".." applied.
int AddComponents(std::string_view text, FullPathParts& parts) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    std::string_view comp = text.substr(start, end - start);
    // Also true when a single separator is all that follows, so an empty component is accepted at
    // the end of the text but not before another name.
    bool last = end >= text.size() || end + 1 == text.size();
    start = end + 1;
    if (comp.empty()) {
      if (!last) return kErrPathNotFound;  // "C:\A\\B"
      continue;
    }
    if (comp == ".") continue;
    if (comp == "..") {
      // With nothing left to pop, ".." is ignored, which keeps the path on its drive.
      if (!parts.components.empty()) parts.components.pop_back();
      continue;
    }
    if (OnlyDots(comp)) return kErrPathNotFound;
    for (char c : comp) {
      if (static_cast<unsigned char>(c) < 32 || c == ':') return kErrPathNotFound;
    }
    parts.components.push_back(base::AsciiUpper(comp));
  }
  return kErrNone;
}

}  // namespace

int SplitFullPath(std::string_view path, FullPathParts& parts) {
  parts = {};
  if (HasDriveSpec(path)) {
    parts.drive = DriveIndex(path[0]);
    if (parts.drive < 0) return kErrInvalidDrive;
    path.remove_prefix(2);
  } else {
    parts.drive = CurrentDriveIndex();
  }
  // The stored directory goes in first so that ".." can pop its components: with GAMES\GOLF
  // stored, "..\CHESS" gives GAMES, CHESS.
  if (path.empty() || !IsSeparator(path[0])) {
    int error = AddComponents(StoredDir(parts.drive), parts);
    // AddComponents may have added some names before it failed; clearing them makes the path start
    // at the drive root.
    if (error != kErrNone) parts.components.clear();  // a damaged stored directory
  } else if (path.size() > 1 && IsSeparator(path[1])) {
    return kErrPathNotFound;  // "\\server" names no DOS path
  } else {
    path.remove_prefix(1);
  }
  int error = AddComponents(path, parts);
  if (error != kErrNone) return error;
  // Measured after "." and ".." are applied, so a long input that shortens to 80 characters or
  // fewer passes.
  if (JoinFullPath(parts).size() > kMaxPath) return kErrPathNotFound;
  return kErrNone;
}

std::string JoinFullPath(const FullPathParts& parts) {
  std::string full;
  full += DriveLetter(parts.drive);
  full += ":\\";
  for (size_t i = 0; i < parts.components.size(); ++i) {
    if (i) full += '\\';
    full += parts.components[i];
  }
  return full;
}

int FullPath(std::string_view path, std::string& full) {
  FullPathParts parts;
  int error = SplitFullPath(path, parts);
  // On an error full keeps its old value.
  if (error == kErrNone) full = JoinFullPath(parts);
  return SetLastError(error);
}

std::string JoinHostPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string_view LastComponent(std::string_view path) {
  if (HasDriveSpec(path)) path.remove_prefix(2);
  size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view FolderPart(std::string_view path) {
  std::string_view last = LastComponent(path);
  // The last component is a suffix of path, so its length gives the cut: "C:\GAMES\*.EXE" has 14
  // characters, less 5 leaves "C:\GAMES\". The drive and the separator stay, and the view points
  // into the caller's text.
  return path.substr(0, path.size() - last.size());
}

int Resolve(std::string_view dosPath, bool mustExist, Resolved& out) {
  out = {};
  FullPathParts parts;
  int error = SplitFullPath(dosPath, parts);
  if (error != kErrNone) return error;
  out.drive = parts.drive;
  error = DriveReady(parts.drive);
  if (error != kErrNone) return error;
  out.host = DriveRoot(parts.drive);
  out.hostFolder = out.host;
  for (size_t i = 0; i < parts.components.size(); ++i) {
    const std::string& comp = parts.components[i];
    bool last = i + 1 == parts.components.size();
    // hostFolder trails host by one component: for C:\GAMES\GOLF it is the drive root in the first
    // round and the GAMES folder in the second.
    out.hostFolder = out.host;
    // Asked only for the final component, once the folders before it were found, so NUL in a
    // missing folder is still path not found.
    if (last) out.device = DeviceOfName(comp);
    if (out.device != Device::kNone) {
      out.dosNames.push_back(comp.substr(0, comp.find('.')));
      out.hostName = out.dosNames.back();
      // A printer gets an empty host path; ResolvePath turns that case into access denied.
      out.host = out.device == Device::kNul   ? "/dev/null"
                 : out.device == Device::kCon ? "/dev/tty"
                                              : "";
      out.exists = true;
      return kErrNone;
    }
    NameEntry entry;
    if (!LookupName(out.hostFolder, comp, entry)) {
      if (!last) return kErrPathNotFound;
      if (mustExist) return kErrFileNotFound;
      // The name to be created is cut as DOS would cut it; an empty result means that no valid
      // name is left.
      std::string name = CutToShortName(comp);
      if (name.empty()) return kErrPathNotFound;
      out.dosNames.push_back(name);
      out.hostName = name;
      out.host = JoinHostPath(out.hostFolder, name);
      out.exists = false;
      return kErrNone;
    }
    out.dosNames.push_back(entry.dosName);
    out.hostName = entry.hostName;
    out.host = JoinHostPath(out.hostFolder, entry.hostName);
    if (stat(out.host.c_str(), &out.st) != 0) {
      if (!last) return kErrPathNotFound;
      if (mustExist) return kErrFileNotFound;  // a dangling link
      out.exists = false;
      return kErrNone;
    }
    if (!last && !S_ISDIR(out.st.st_mode)) return kErrPathNotFound;
  }
  // For a bare root the loop never ran, so its status is read here, and a missing root folder
  // counts as a drive that is not ready.
  if (parts.components.empty() && stat(out.host.c_str(), &out.st) != 0) return kErrDriveNotReady;
  out.exists = true;
  return kErrNone;
}

int NearestFolder(std::string_view dosPath, Resolved& folder) {
  FullPathParts parts;
  int error = SplitFullPath(dosPath, parts);
  if (error != kErrNone) return SetLastError(error);
  // Resolving the bare drive first checks it and fills folder with the root, the answer when no
  // component is found.
  FullPathParts prefix;
  prefix.drive = parts.drive;
  error = Resolve(JoinFullPath(prefix), true, folder);
  if (error != kErrNone) return SetLastError(error);
  for (size_t i = 0; i < parts.components.size(); ++i) {
    NameEntry entry;
    if (!LookupName(folder.host, parts.components[i], entry)) break;
    struct stat st;
    std::string host = JoinHostPath(folder.host, entry.hostName);
    if (stat(host.c_str(), &st) != 0) break;
    if (!S_ISDIR(st.st_mode)) {
      if (i + 1 == parts.components.size()) break;  // a file: its folder
      return SetLastError(kErrPathNotFound);
    }
    // folder changes only after the component proved to be a directory, so each break above leaves
    // it describing the last good one.
    folder.hostFolder = folder.host;
    folder.host = host;
    folder.hostName = entry.hostName;
    folder.dosNames.push_back(entry.dosName);
    folder.st = st;
  }
  return SetLastError(kErrNone);
}

std::string CanonicalPath(const Resolved& r) {
  FullPathParts parts;
  parts.drive = r.drive;
  // Uses the DOS names gathered during resolution, not the text as typed.
  parts.components = r.dosNames;
  return JoinFullPath(parts);
}

int ResolvePath(std::string_view dosPath, std::string& hostPath, bool mustExist) {
  Resolved r;
  int error = Resolve(dosPath, mustExist, r);
  if (error == kErrNone && r.device == Device::kPrinter) error = kErrAccessDenied;
  if (error == kErrNone) hostPath = r.host;
  return SetLastError(error);
}

int HostToDosPath(std::string_view hostPath, std::string& dosPath) {
  std::string path(hostPath);
  int best = -1;
  size_t bestLength = 0;
  for (int d = 0; d < kDriveCount; ++d) {
    std::string root = DriveRoot(d);
    if (root.empty()) continue;
    // The character after the root must be a slash, or a root /home/dos would also claim
    // /home/dosbox. The root "/" is its own case because it already ends in that slash.
    bool inside = root == "/" ? !path.empty() && path[0] == '/'
                              : path.compare(0, root.size(), root) == 0 &&
                                    (path.size() == root.size() || path[root.size()] == '/');
    // The strict comparison leaves the lower drive letter in place when two drives share a root.
    if (inside && (best < 0 || root.size() > bestLength)) {
      best = d;
      bestLength = root.size();
    }
  }
  if (best < 0) return SetLastError(kErrPathNotFound);
  FullPathParts parts;
  parts.drive = best;
  std::string folder = DriveRoot(best);
  size_t start = bestLength;
  while (start < path.size()) {
    while (start < path.size() && path[start] == '/') ++start;
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string name = path.substr(start, end - start);
    start = end;
    if (name.empty() || name == ".") continue;
    // Refused rather than applied, as it could lead above the drive's root.
    if (name == "..") return SetLastError(kErrPathNotFound);
    std::string dos = DosNameOf(folder, name);
    if (dos.empty()) return SetLastError(kErrPathNotFound);
    parts.components.push_back(dos);
    // folder follows the host names while parts collects the DOS names, because DosNameOf looks up
    // a host name in its host folder.
    folder = JoinHostPath(folder, name);
  }
  std::string full = JoinFullPath(parts);
  if (full.size() > kMaxPath) return SetLastError(kErrPathNotFound);
  dosPath = full;
  return SetLastError(kErrNone);
}

int CurrentDriveIndex() {
  int drive = host::Machine().currentDrive;
  return drive < kDriveCount ? drive : 2;
}

std::string StoredDir(int drive) {
  const char* dir = host::Machine().currentDir[drive];
  // The bound stops the read at the limit even when no terminator is found; drive must be a valid
  // index into currentDir.
  return std::string(dir, strnlen(dir, host::kDosPathMax + 1));
}

int DriveOfPath(std::string_view path) {
  if (HasDriveSpec(path)) {
    int drive = DriveIndex(path[0]);
    // Unlike SplitFullPath, a character that is no drive letter is no error here: the current
    // drive is used instead.
    if (drive >= 0) return drive;
  }
  return CurrentDriveIndex();
}

}  // namespace dos
