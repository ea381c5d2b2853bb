/*
 * Turns command-line words into host paths and host paths back into the DOS form shown to the
 * user. ResolveWord decides between the two kinds of path, and ResolveArchiveWord builds on it and
 * on SplitWord to find or name an archive. Results depend on the DOS current directory, so
 * AdoptHostWorkingDir has to run before relative words are resolved if they are to follow the
 * shell's folder.
 */
#include "tools/archive/argument_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/path.h"
#include "host/machine.h"

namespace archive {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// lstat does not follow links, so a link whose target is gone still counts as an entry.
// HostFolderExists uses stat, so a link to a folder counts as a folder.
bool HostEntryExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool HostFolderExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HostParent(const std::string& path) {
  size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

// A word beginning with "/" is a host path when the host has it, or has the
// folder it would be created in.
bool IsHostPathWord(std::string_view word) {
  if (word.empty() || word.front() != '/') return false;
  // Trailing slashes go first, or the parent of "/tmp/new/" would come out as "/tmp/new" instead
  // of "/tmp". A single component such as "/NEW" has the parent "/", so it is taken as a host path
  // even when nothing has that name.
  std::string path(word);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return HostEntryExists(path) || HostFolderExists(HostParent(path));
}

std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void AdoptHostWorkingDir() {
  if (!host::OwnsMachine()) return;
  // With a null buffer getcwd allocates the result, which must be freed here.
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return;
  std::string dosPath;
  if (dos::HostToDosPath(cwd, dosPath) == dos::kErrNone) dos::ChangeDirAndDrive(dosPath);
  std::free(cwd);
}

std::string CurrentHostFolder() {
  std::string host;
  if (dos::ResolvePath(dos::CurrentPath(), host, true) == dos::kErrNone) return host;
  char* cwd = getcwd(nullptr, 0);
  std::string folder = cwd ? cwd : ".";
  std::free(cwd);
  return folder;
}

std::string ShownPath(const std::string& hostPath) {
  std::string dosPath;
  if (dos::HostToDosPath(hostPath, dosPath) == dos::kErrNone) return dosPath;
  // A file not made yet: its folder's DOS path and the name as it will be.
  size_t cut = hostPath.find_last_of('/');
  // cut > 0 leaves out names directly under "/", whose folder part would be empty.
  if (cut != std::string::npos && cut > 0 &&
      dos::HostToDosPath(hostPath.substr(0, cut), dosPath) == dos::kErrNone) {
    // A drive's root already ends in a backslash, other folders do not.
    if (dosPath.back() != '\\') dosPath += '\\';
    return dosPath + hostPath.substr(cut + 1);
  }
  return hostPath;
}

int DriveWriteCheck(const std::string& hostFolder) {
  std::string dosPath;
  if (dos::HostToDosPath(hostFolder, dosPath) != dos::kErrNone || dosPath.size() < 2) return 0;
  return dos::DriveWritable(dos::DriveIndex(dosPath[0]));
}

bool HasWildcards(std::string_view word) {
  std::string_view folder, name;
  SplitWord(word, folder, name);
  return name.find_first_of("*?") != std::string_view::npos;
}

void SplitWord(std::string_view word, std::string_view& folder, std::string_view& name) {
  size_t cut = word.size();
  while (cut > 0 && !IsSeparator(word[cut - 1])) --cut;
  // Reached only without any separator: "C:GOLF" gives "C:" and "GOLF". Both results are views
  // into word and live no longer than its text.
  if (cut == 0 && word.size() >= 2 && word[1] == ':') cut = 2;
  folder = word.substr(0, cut);
  name = word.substr(cut);
}

int ResolveWord(std::string_view word, bool mustExist, std::string& hostPath) {
  if (word.empty()) return dos::kErrPathNotFound;
  if (IsHostPathWord(word)) {
    hostPath = StripTrailingSlashes(std::string(word));
    if (mustExist && !HostEntryExists(hostPath)) return dos::kErrFileNotFound;
    return dos::kErrNone;
  }
  return dos::ResolvePath(word, hostPath, mustExist);
}

int ResolveArchiveWord(std::string_view word, std::string_view ext, std::string& hostPath) {
  std::string_view folderPart, name;
  SplitWord(word, folderPart, name);
  // A word such as "C:\GAMES\" or "C:" names a folder but no file.
  if (name.empty()) return dos::kErrPathNotFound;
  std::string folder;
  if (folderPart.empty()) {
    folder = CurrentHostFolder();
  } else {
    int error = ResolveWord(folderPart, true, folder);
    if (error != dos::kErrNone) return error;
    if (!HostFolderExists(folder)) return dos::kErrPathNotFound;
  }
  std::string fileName(name);
  // The search starts at the second character, so a leading dot is not taken for an extension:
  // "GOLF" becomes "GOLF.ZIP", and ".A" becomes ".A.ZIP".
  if (fileName.find('.', 1) == std::string::npos) fileName += ext;
  dos::NameEntry found;
  if (dos::LookupName(folder, fileName, found)) {
    // The name on disk replaces the typed one, so its case is right for host calls.
    hostPath = folder == "/" ? "/" + found.hostName : folder + "/" + found.hostName;
    return dos::kErrNone;
  }
  if (dos::IsValidShortName(fileName)) fileName = dos::CutToShortName(fileName);
  hostPath = folder == "/" ? "/" + fileName : folder + "/" + fileName;
  // A new name also returns no error, so callers must check for themselves whether the file
  // exists.
  return dos::kErrNone;
}

}  // namespace archive
