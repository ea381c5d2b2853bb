/*
 * Holds the table from drive letters to host folders and answers whether a drive can be read or
 * written. The table is filled by Load the first time DriveRoot is called, from TAMBRIL_DRIVES or
 * from the user's folders, and stays as it is until ReloadDrives. DriveReady and DriveWritable
 * look at the host folder afresh on each call, so a folder that disappears is noticed without a
 * reload. The table has no lock of its own.
 */
#include "host/dos/drive/drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

#include "host/dos/errors.h"

namespace dos {
namespace {

struct DriveMap {
  bool loaded = false;
  std::array<std::string, kDriveCount> roots;
};

DriveMap map;

// A folder path without trailing slashes or doubled slashes.
std::string NormalizeFolder(std::string folder) {
  // A relative folder is fixed to the working directory of this moment: with /srv current, "a//b/"
  // becomes "/srv/a/b". If getcwd fails the folder stays relative.
  if (!folder.empty() && folder[0] != '/') {
    char* cwd = getcwd(nullptr, 0);
    if (cwd) {
      folder = std::string(cwd) + "/" + folder;
      std::free(cwd);
    }
  }
  std::string out;
  for (char c : folder) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

void MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    // Starts past the leading slash and makes each prefix in turn: "/a/b" gives "/a", then "/a/b".
    // Errors are ignored, since most prefixes normally exist; a folder that could not be made
    // shows later as a drive not ready.
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
}

std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME.
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share";
  return "";
}

std::string DefaultSystemDrive() {
  std::string data = DataHome();
  if (data.empty()) return "";
  return NormalizeFolder(data + "/tambril/C");
}

// "C=/srv/dos;D=/media/cdrom" (an empty folder leaves the letter unmapped).
void ApplyMap(const char* spec) {
  std::string text = spec;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    // Without a further ';' end is text.size(), so start passes it and the loop ends.
    start = end + 1;
    // Entries that do not begin with a letter and '=' are skipped without error, as is the empty
    // one in "C=/a;;D=/b". When a letter is named twice the last entry wins.
    if (item.size() < 2 || item[1] != '=') continue;
    int drive = DriveIndex(item[0]);
    if (drive < 0) continue;
    std::string folder = item.substr(2);
    map.roots[drive] = folder.empty() ? "" : NormalizeFolder(folder);
  }
}

// An explicit map is the whole map: the host is reached only through the
// drives it names.
void Load() {
  if (map.loaded) return;
  // Set up front because the explicit map returns early below.
  map.loaded = true;
  // Needed on a reload, where letters missing from the new map would otherwise keep their old
  // folders.
  map.roots.fill("");
  const char* spec = std::getenv("TAMBRIL_DRIVES");
  if (spec && *spec) {
    ApplyMap(spec);
    return;
  }
  map.roots[DriveIndex('C')] = DefaultSystemDrive();
  const char* home = std::getenv("HOME");
  if (home && *home) map.roots[DriveIndex('H')] = NormalizeFolder(home);
  map.roots[DriveIndex('Z')].assign(1, '/');
  // The system's own drive is made on first use.
  if (!map.roots[DriveIndex('C')].empty()) MakeFolders(map.roots[DriveIndex('C')]);
}

}  // namespace

int DriveIndex(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  return -1;
}

char DriveLetter(int drive) {
  return drive >= 0 && drive < kDriveCount ? static_cast<char>('A' + drive) : '?';
}

std::string DriveRoot(int drive) {
  Load();
  if (drive < 0 || drive >= kDriveCount) return "";
  return map.roots[drive];
}

bool DriveMapped(int drive) { return !DriveRoot(drive).empty(); }

int DriveReady(int drive) {
  // Comes before the lookup because DriveRoot returns an empty string for a bad number too, and a
  // negative one would then pass for A: or B: below.
  if (drive < 0 || drive >= kDriveCount) return kErrInvalidDrive;
  std::string root = DriveRoot(drive);
  if (root.empty()) return drive < 2 ? kErrDriveNotReady : kErrInvalidDrive;
  struct stat st;
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kErrDriveNotReady;
  return kErrNone;
}

int DriveWritable(int drive) {
  int ready = DriveReady(drive);
  if (ready != kErrNone) return ready;
  std::string root = DriveRoot(drive);
  struct stat st;
  if (stat(root.c_str(), &st) != 0) return kErrDriveNotReady;
  // Mode bits rather than access(): root passes access() on any folder.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kErrWriteProtected;
  struct statvfs fs;
  // If statvfs itself fails, the mode bits alone decide and the drive counts as writable.
  if (statvfs(root.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) return kErrWriteProtected;
  return kErrNone;
}

void ReloadDrives() {
  map.loaded = false;
  Load();
}

}  // namespace dos
