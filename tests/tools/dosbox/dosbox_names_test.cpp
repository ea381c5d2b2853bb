// DOSBox's 8.3 names of host names, as the run relies on them to set and
// read back directories: against a listing of the real DOSBox.
#include "tools/dosbox/dosbox_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/dosbox/dosbox_launch.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DosboxNames, WhatTheNamesBecome) {
  // The order matters, since numbers are given as names are met: "Long Folder B" comes first and
  // takes LONGFO~1, "Long Folder A" gets LONGFO~2. A dropped blank also brings a number, however
  // short the name: "a b.c" becomes AB~1.C. "UPPER.TXT" gets ~1 because "upper.txt" already holds
  // the plain name.
  std::vector<std::string> host = {
      "games",   "Long Folder B",          "Long Folder A", "a b.c", "upper.txt", "UPPER.TXT",
      ".hidden", "longname.with.dots.txt", "x y z",         "a.",    "LONGFO~3",  "verylongname"};
  std::vector<std::string> expected = {"GAMES",     "LONGFO~1",    "LONGFO~2", "AB~1.C",
                                       "UPPER.TXT", "UPPER~1.TXT", "HIDDEN~1", "LONGNA~1.TXT",
                                       "XYZ~1",     "A",           "LONGFO~3", "VERYLO~1"};
  std::vector<dosbox::DosboxName> names = dosbox::NameInReadOrder(host);
  // Stops here on a wrong count, as the loop indexes names by the positions in host.
  ASSERT_EQ(names.size(), host.size());
  for (size_t i = 0; i < host.size(); ++i) {
    EXPECT_EQ(names[i].hostName, host[i]);
    EXPECT_EQ(names[i].dosName, expected[i]) << host[i];
  }
}

// The names of one folder as DOSBox's DIR lists them: each file has a
// distinct size, which tells which host file each listed name is.
std::map<size_t, std::string> ListedBySize(const std::string& dosbox, const std::string& folder,
                                           const std::string& work) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // DOSBox starts. The listing goes to O:, outside the listed folder, so that DIR.TXT doesn't show
  // up among the names.
  std::ofstream(work + "/dosbox.conf")
      << "[mixer]\nnosound=true\n[autoexec]\nmount N \"" << folder << "\"\nmount O \"" << work
      << "\"\nN:\ndir >O:\\DIR.TXT\nexit\n";
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + dosbox + "' -conf '" +
                        work + "/dosbox.conf' >/dev/null 2>&1";
  std::map<size_t, std::string> shown;
  // A failed run gives an empty map, which the caller's size check reports.
  if (system(command.c_str()) != 0) return shown;
  std::istringstream listing(ReadFile(work + "/DIR.TXT"));
  for (std::string line; std::getline(listing, line);) {
    // File lines have the name in columns 0 to 7, the extension in 9 to 11 and the size after
    // that. Headings and totals start with a blank.
    if (line.size() < 28 || line[0] == ' ' || line.find("<DIR>") != std::string::npos) continue;
    std::string name = line.substr(0, 8), ext = line.substr(9, 3);
    // For a field of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // field is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    ext.erase(ext.find_last_not_of(' ') + 1);
    std::istringstream size(line.substr(12));
    size_t bytes = 0;
    // For example, the 23-byte file longname.with.dots.txt, listed as LONGNA~1 TXT, is stored as
    // shown[23] = "LONGNA~1.TXT".
    if (size >> bytes) shown[bytes] = ext.empty() ? name : name + "." + ext;
  }
  return shown;
}

// A temporary folder, gone with everything in it at the end of the test.
struct TempRoot {
  std::string path;
  TempRoot() {
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array. On
    // failure path stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/tambril-dosbox-names-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~TempRoot() {
    // With an error_code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

TEST(DosboxNames, TheNamesDosboxShows) {
  std::string dosbox = dosbox::DosboxProgram("", getenv("PATH") ? getenv("PATH") : "");
  if (dosbox.empty()) GTEST_SKIP() << "DOSBox is not installed";
  TempRoot temp;
  ASSERT_FALSE(temp.path.empty());
  const std::string& root = temp.path;
  const std::vector<std::vector<std::string>> folders = {
      {"Long Folder B",
       "Long Folder A",
       "longfolder c",
       "Another one.text",
       "a b.c",
       "abc.defg",
       "abcdefghij",
       "abc defgh.txt",
       "ab c",
       "abcdefgh.txt1",
       "abcdefgh.tx",
       "Abcdefgh.TX",
       ".hidden",
       "UPPER.TXT",
       "upper.txt",
       "verylongname1",
       "verylongname2",
       "verylongname3",
       "verylo",
       "VERYLO~1",
       "x y z",
       "xyzxyzxyz.a b",
       "longname.with.dots.txt",
       "Program Files",
       "My Games",
       "ab+c.txt",
       "n;x",
       "..dots"},
      {"a b.c", "abc.defg", "ab.x", "abc defgh", "a bcdefgh.txt"},
      {"My Documents", "My Docs", "mydocu~1", "MY DOCUMENTS.TXT", "my documents.text"},
  };
  for (size_t f = 0; f < folders.size(); ++f) {
    // Each set has a folder of its own, so names of one set can't change the numbers given in
    // another.
    std::string folder = root + "/names" + std::to_string(f);
    fs::create_directories(folder);
    const std::vector<std::string>& hostNames = folders[f];
    // File i holds i + 1 bytes: sizes start at 1 and no two files of a folder share one.
    for (size_t i = 0; i < hostNames.size(); ++i)
      std::ofstream(folder + "/" + hostNames[i]) << std::string(i + 1, 'x');
    std::map<size_t, std::string> shown = ListedBySize(dosbox, folder, root);
    // Also catches two files listed with the same size or a line that wasn't parsed, and prints
    // the raw listing.
    ASSERT_EQ(shown.size(), hostNames.size()) << ReadFile(root + "/DIR.TXT");
    for (const dosbox::DosboxName& n : dosbox::FolderDosboxNames(folder)) {
      // The names may come in another order than hostNames, so the position is looked up; index +
      // 1 is the size the file was given.
      size_t index = std::find(hostNames.begin(), hostNames.end(), n.hostName) - hostNames.begin();
      EXPECT_EQ(n.dosName, shown[index + 1]) << n.hostName;
    }
  }
}

}  // namespace
