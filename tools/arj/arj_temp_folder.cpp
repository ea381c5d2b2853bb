/*
 * Makes a uniquely named folder with mkdtemp, writes list files into it and removes it again,
 * telling the temp registry of each path it makes and each one it removes. MakeTempFolder sets
 * folder.path, on which the other two functions build their paths. RemoveTempFolder clears it, so
 * removing twice, or removing a folder that was never made, does nothing.
 */
#include "tools/arj/arj_temp_folder.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"

namespace arj {

bool MakeTempFolder(const std::string& parent, TempFolder& folder) {
  std::string base = parent;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string pattern =
      (base == "/" ? std::string("/") : base + "/") + archive::TempPrefix() + "XXXXXX";
  archive::EndingSignalsHeld held;  // the cleanup knows the folder before a signal is taken
  // mkdtemp writes the real name over the X's, so pattern is the folder's path afterwards.
  if (!mkdtemp(pattern.data())) return false;
  folder.path = pattern;
  archive::RegisterTemp(folder.path);
  return true;
}

void RemoveTempFolder(TempFolder& folder) {
  if (folder.path.empty()) return;
  if (DIR* dir = opendir(folder.path.c_str())) {
    while (struct dirent* d = readdir(dir)) {
      std::string name = d->d_name;
      if (name == "." || name == "..") continue;
      std::string path = folder.path + "/" + name;
      unlink(path.c_str());
      archive::ForgetTemp(path);
    }
    closedir(dir);
  }
  rmdir(folder.path.c_str());
  archive::ForgetTemp(folder.path);
  folder.path.clear();
}

std::string WriteListFile(const TempFolder& folder, const std::string& name,
                          const std::vector<std::string>& lines) {
  std::string path = folder.path + "/" + name;
  archive::RegisterTemp(path);
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
  out.close();
  // After close the stream's state covers the opening, the writing and the last flush, so a full
  // disk gives "" and not a shortened list.
  return out ? path : "";
}

}  // namespace arj
