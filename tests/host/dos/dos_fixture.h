// A private set of drives for DOS namespace tests:
//   C: a writable folder          D: a mapped folder that is missing
//   E: a folder without write permission bits (write protected)
//   A:, B: and F: unmapped.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/dos/drive/drives.h"
#include "host/machine.h"

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tambril-dos-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
    mkdir(Host("c").c_str(), 0755);
    mkdir(Host("ro").c_str(), 0755);
    WriteHost("ro/KEEP.TXT", "kept");
    chmod(Host("ro").c_str(), 0555);
    std::string drives =
        "A=;B=;F=;C=" + Host("c") + ";D=" + Host("missing") + ";E=" + Host("ro") + ";Z=/";
    setenv("TAMBRIL_DRIVES", drives.c_str(), 1);
    host::ResetMachineForTest();
    dos::ReloadDrives();
  }

  void TearDown() override {
    chmod(Host("ro").c_str(), 0755);
    nftw(root_.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
    unsetenv("TAMBRIL_DRIVES");
    dos::ReloadDrives();
  }

  // A host path below the test folder ("c/GAMES" is C:\GAMES).
  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
  std::string C(const std::string& rel) const { return Host("c/" + rel); }

  void WriteHost(const std::string& rel, const std::string& text) const {
    std::ofstream(Host(rel), std::ios::binary) << text;
  }
  void WriteC(const std::string& rel, const std::string& text) const {
    WriteHost("c/" + rel, text);
  }
  void MakeC(const std::string& rel) const { mkdir(C(rel).c_str(), 0755); }
  std::string ReadHost(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool HostExists(const std::string& path) const {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }

  std::string root_;

 private:
  static int Remove(const char* path, const struct stat*, int, struct FTW*) {
    chmod(path, 0755);
    remove(path);
    return 0;
  }
};
