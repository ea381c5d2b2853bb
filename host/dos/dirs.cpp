/*
 * Keeps the current drive and each drive's current directory in the shared machine record, and
 * creates and removes folders on the host. Paths are first resolved to a host path plus drive;
 * changes to the host then also pass DriveWritable before mkdir or rmdir is called. Current
 * directories are held without drive and leading backslash, so GetCurrentDir puts "C:\" back in
 * front and RemoveDir strips it before comparing. Most results pass through SetLastError on the
 * way out.
 */
#include "host/dos/dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "host/machine.h"

namespace dos {
namespace {

// The stored form: without drive and leading backslash ("GAMES\GOLF").
std::string StoredForm(const std::string& canonical) { return canonical.substr(3); }

bool SamePathIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Narrows Resolve to folders: a missing name, a file and a device all become "path not found", so
// callers need not tell them apart.
int ResolveDirectory(std::string_view path, Resolved& r) {
  int error = Resolve(path, true, r);
  if (error == kErrFileNotFound) return kErrPathNotFound;
  if (error != kErrNone) return error;
  if (r.device != Device::kNone || !r.IsDir()) return kErrPathNotFound;
  return kErrNone;
}

}  // namespace

int GetCurrentDrive() { return CurrentDriveIndex(); }

int SetCurrentDrive(int drive) {
  // DriveReady also refuses numbers outside 0 to 25, so the narrowing cast below cannot change the
  // value.
  int error = DriveReady(drive);
  if (error == kErrNone) host::Machine().currentDrive = static_cast<uint8_t>(drive);
  return SetLastError(error);
}

int GetCurrentDir(int drive, std::string& path) {
  if (drive < 0) drive = CurrentDriveIndex();
  if (drive >= kDriveCount) return SetLastError(kErrInvalidDrive);
  // Filled before the readiness check so that the caller has a path even for a drive that is not
  // ready. Only a drive number of 26 or more leaves path untouched.
  path = std::string(1, DriveLetter(drive)) + ":\\" + StoredDir(drive);
  return SetLastError(DriveReady(drive));
}

std::string CurrentPath() {
  std::string path;
  GetCurrentDir(-1, path);
  return path;
}

int ChangeDir(std::string_view path) {
  Resolved r;
  int error = ResolveDirectory(path, r);
  if (error != kErrNone) return SetLastError(error);
  std::string canonical = CanonicalPath(r);
  // Must come before the copy below, which writes stored.size() bytes with no bound of its own.
  if (canonical.size() > kMaxPath) return SetLastError(kErrPathNotFound);
  std::string stored = StoredForm(canonical);
  char* slot = host::Machine().currentDir[r.drive];
  // Clearing the slot ends the new text and removes the old: "DOS" copied over "GAMES\GOLF" would
  // otherwise read "DOSES\GOLF".
  std::memset(slot, 0, host::kDosPathMax + 1);
  std::memcpy(slot, stored.data(), stored.size());
  return SetLastError(kErrNone);
}

int ChangeDirAndDrive(std::string_view path) {
  int error = ChangeDir(path);
  if (error != kErrNone) return error;
  // The drive switches only after ChangeDir has succeeded, so a bad path leaves both drive and
  // directory as they were.
  host::Machine().currentDrive = static_cast<uint8_t>(DriveOfPath(path));
  return SetLastError(kErrNone);
}

int MakeDir(std::string_view path) {
  Resolved r;
  int error = Resolve(path, false, r);
  if (error != kErrNone) return SetLastError(error);
  // Tested before DriveWritable, so an existing name on a write-protected drive reports access
  // denied, not write protected.
  if (r.exists || r.IsRoot()) return SetLastError(kErrAccessDenied);
  error = DriveWritable(r.drive);
  if (error != kErrNone) return SetLastError(error);
  if (mkdir(r.host.c_str(), 0777) != 0) return SetLastError(ErrorFromErrno(errno));
  return SetLastError(kErrNone);
}

int MakeDirAsTyped(std::string_view path) {
  // A name DOS could never take as any part of a path (wildcards, devices,
  // control characters) goes the DOS way, which refuses it.
  std::string typed(LastComponent(path));
  bool hostName = !typed.empty() && typed.find_first_not_of('.') != std::string::npos &&
                  typed.find_first_of("/*?<>|\"") == std::string::npos &&
                  DeviceOfName(typed) == Device::kNone;
  // The cast keeps bytes from 128 up, which are negative where char is signed and would otherwise
  // fail as control characters.
  for (char c : typed) hostName = hostName && static_cast<unsigned char>(c) >= 32;
  if (!hostName) return MakeDir(path);
  Resolved folder;
  int error = Resolve(FolderPart(path), true, folder);
  if (error == kErrFileNotFound || (error == kErrNone && !folder.IsDir())) error = kErrPathNotFound;
  if (error != kErrNone) return SetLastError(error);
  // Counts the name as typed, plus one for the separator: "C:\GAMES" and "My Games" make 8 + 1 + 8
  // = 17.
  if (CanonicalPath(folder).size() + 1 + typed.size() > kMaxPath)
    return SetLastError(kErrPathNotFound);
  NameEntry existing;
  // mkdir would only notice an exact host name, so the folder is searched through LookupName
  // first.
  if (LookupName(folder.host, typed, existing)) return SetLastError(kErrAccessDenied);
  error = DriveWritable(folder.drive);
  if (error != kErrNone) return SetLastError(error);
  if (mkdir(JoinHostPath(folder.host, typed).c_str(), 0777) != 0) {
    return SetLastError(ErrorFromErrno(errno));
  }
  return SetLastError(kErrNone);
}

int RemoveDir(std::string_view path) {
  Resolved r;
  int error = ResolveDirectory(path, r);
  if (error != kErrNone) return SetLastError(error);
  if (r.IsRoot()) return SetLastError(kErrAccessDenied);
  error = DriveWritable(r.drive);
  if (error != kErrNone) return SetLastError(error);
  std::string current = StoredDir(r.drive);
  if (SamePathIgnoringCase(StoredForm(CanonicalPath(r)), current)) {
    return SetLastError(kErrCurrentDirectory);
  }
  // rmdir goes by the parent's permissions and not by the folder's own mode, so the read-only
  // attribute has to be tested here.
  if (HostAttrOf(r.host, r.st) & kAttrReadOnly) return SetLastError(kErrAccessDenied);
  if (rmdir(r.host.c_str()) != 0) return SetLastError(ErrorFromErrno(errno));
  return SetLastError(kErrNone);
}

bool DirExists(std::string_view path) {
  Resolved r;
  // Any error counts as no, including a file or device of that name.
  return ResolveDirectory(path, r) == kErrNone;
}

}  // namespace dos
