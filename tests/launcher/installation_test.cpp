// Where an installation keeps its files, and a home set up from one
// installation and then started by another: the links follow the
// installation that starts it, the user's own files and links stay, the
// copies the user edits are made once.
#include "launcher/installation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "launcher/installation_files.h"
#include "tests/harness/whole_file.h"
#include "tests/shell/dos_sandbox.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// A folder of its own under /tmp, gone with the test.
class TempFolder {
 public:
  TempFolder() {
    char dir[] = "/tmp/tambril-installation-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    path_ = fs::canonical(dir);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

TEST(InstallationFolders, ABuildTreeKeepsAllBesideItAnInstalledCopyWhereTheBuildSaid) {
  TempFolder root;
  // Installed: prefix/bin/tambril with prefix/libexec/tambril, prefix/share/tambril.
  fs::create_directories(root.Path() / "usr/bin");
  fs::create_directories(root.Path() / "usr/libexec/tambril");
  fs::create_directories(root.Path() / "usr/share/tambril");
  Installation installed = InstallationOf((root.Path() / "usr/bin").string());
  EXPECT_EQ(installed.programs, (root.Path() / "usr/libexec/tambril").string());
  EXPECT_EQ(installed.data, (root.Path() / "usr/share/tambril").string());
  // Programs beside an installed launcher never count, whatever is there.
  WriteFile(root.Path() / "usr/bin/tambrilm", "");
  EXPECT_EQ(InstallationOf((root.Path() / "usr/bin").string()).programs, installed.programs);
  // A build tree's bin folder holds its mark.
  WriteFile(root.Path() / "build/bin/TAMBRIL.BUILD", "");
  fs::create_directories(root.Path() / "build/share/tambril");
  Installation built = InstallationOf((root.Path() / "build/bin").string());
  EXPECT_EQ(built.programs, (root.Path() / "build/bin").string());
  EXPECT_EQ(built.data, (root.Path() / "build/share/tambril").string());
  // Nothing to tell from: nothing, never the current folder.
  Installation none = InstallationOf("");
  EXPECT_TRUE(none.programs.empty() && none.data.empty());
  // This test runs from the build tree.
  EXPECT_TRUE(fs::equivalent(OwnInstallation().programs, harness::ProgramPath("")));
  EXPECT_TRUE(fs::equivalent(OwnInstallation().data, harness::DataPath("")));
}

TEST(InstallationFolders, EveryProgramAndDriverOfTheBuildIsInTheList) {
  std::vector<std::string> names;
  for (const HomeFile& file : HomeFiles()) {
    names.push_back(file.dosName);
    EXPECT_TRUE(fs::exists(InstalledPath(OwnInstallation(), file))) << file.dosName;
  }
  for (const char* name : {"TAMBRILM.EXE", "TAMBRILU.EXE", "TAMBRILD.EXE", "TAMBRILS.EXE",
                           "COMMAND.COM", "PKZIP.EXE", "PKUNZIP.EXE", "ARJ.EXE", "TAMBRIL.DOC",
                           "CTVDSK.DRV", "CTWDSK.DRV", "CTMIDI.DRV", "AUXDRV.DRV"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

// Two installations, A and B, of a few files of each kind.
class TwoInstallations : public ::testing::Test {
 protected:
  static constexpr HomeFile kFiles[] = {
      {"%TAMBRIL%", "PROG.EXE", HomeFile::kProgram, "prog", false},
      {"%TAMBRIL%\\DOS", "TOOL.EXE", HomeFile::kProgram, "tool", false},
      {"C:\\UTIL", "FULL.EXE", HomeFile::kProgram, "full", false},
      {"%TAMBRIL%", "MANUAL.DOC", HomeFile::kData, "MANUAL.DOC", false},
      {"%TAMBRIL%", "SETUP.CFG", HomeFile::kData, "SETUP.CFG", true},
      {"%TAMBRIL%", "LATER.EXE", HomeFile::kProgram, "later", false},  // not built
      {"%SOUND%\\DRV", "CARD.DRV", HomeFile::kProgram, "CARD.DRV", false},
  };

  // Laid out as installations are: below a prefix, libexec/tambril and
  // share/tambril.
  void SetUp() override {
    for (const char* name : {"A", "B"}) {
      fs::path at = folders_.Path() / name;
      for (const char* program : {"prog", "tool", "full", "CARD.DRV"}) {
        WriteFile(at / "libexec/tambril" / program, name);
      }
      WriteFile(at / "share/tambril/MANUAL.DOC", name);
      WriteFile(at / "share/tambril/SETUP.CFG", std::string("settings of ") + name);
    }
    a_ = At("A");
    b_ = At("B");
  }

  Installation At(const std::string& name) const {
    fs::path at = folders_.Path() / name;
    return {(at / "libexec/tambril").string(), (at / "share/tambril").string()};
  }

  std::string Target(const std::string& below) const {
    std::error_code error;
    fs::path target = fs::read_symlink(sb_.Host(below), error);
    return error ? "(" + std::string(fs::exists(sb_.Host(below)) ? "a file" : "none") + ")"
                 : target.string();
  }

  void Install(const Installation& installation) {
    InstallHomeFiles("C:\\HOME", installation, kFiles);
  }

  // Every link of the home leads into `installation`.
  void ExpectLinksInto(const Installation& installation) {
    EXPECT_EQ(Target("HOME/PROG.EXE"), installation.programs + "/prog");
    EXPECT_EQ(Target("HOME/DOS/TOOL.EXE"), installation.programs + "/tool");
    EXPECT_EQ(Target("UTIL/FULL.EXE"), installation.programs + "/full");
    EXPECT_EQ(Target("HOME/MANUAL.DOC"), installation.data + "/MANUAL.DOC");
  }

  sandbox::Sandbox sb_;
  TempFolder folders_;
  Installation a_, b_;
};

TEST_F(TwoInstallations, TheHomeFollowsTheInstallationThatStartsIt) {
  sb_.Write("HOME/TAMBRIL.MNU", "");
  EXPECT_FALSE(HomeInstalled("C:\\HOME", a_, kFiles));
  Install(a_);
  ExpectLinksInto(a_);
  EXPECT_EQ(sb_.Read("HOME/SETUP.CFG"), "settings of A");  // a copy, not a link
  EXPECT_EQ(Target("HOME/LATER.EXE"), "(none)");
  EXPECT_EQ(Target("SB16/DRV/CARD.DRV"), "(none)");  // the sound card's own set-up
  EXPECT_TRUE(HomeInstalled("C:\\HOME", a_, kFiles));

  // B starts the home: every link is B's, the user's settings stay.
  sb_.Write("HOME/SETUP.CFG", "my settings");
  EXPECT_FALSE(HomeInstalled("C:\\HOME", b_, kFiles));
  Install(b_);
  ExpectLinksInto(b_);
  EXPECT_EQ(sb_.Read("HOME/SETUP.CFG"), "my settings");
  EXPECT_TRUE(HomeInstalled("C:\\HOME", b_, kFiles));
  EXPECT_FALSE(HomeInstalled("C:\\HOME", a_, kFiles));

  // B moved away leaves broken links: B started from its new place makes
  // them again.
  fs::rename(folders_.Path() / "B", folders_.Path() / "C");
  EXPECT_FALSE(fs::exists(sb_.Host("HOME/PROG.EXE")));
  Installation c = At("C");
  EXPECT_FALSE(HomeInstalled("C:\\HOME", c, kFiles));
  Install(c);
  ExpectLinksInto(c);
  EXPECT_TRUE(HomeInstalled("C:\\HOME", c, kFiles));
}

TEST_F(TwoInstallations, WhatTheUserPutThereStays) {
  // A program of the user's own under a home file's name.
  sb_.Write("HOME/PROG.EXE", "mine");
  // A link to the user's own program.
  WriteFile(folders_.Path() / "my/tool", "my tool");
  fs::create_directories(sb_.Host("HOME/DOS"));
  fs::create_symlink(folders_.Path() / "my/tool", sb_.Host("HOME/DOS/TOOL.EXE"));
  // Another installation's link under a host name of other case: renewed
  // under the name the installation writes.
  fs::create_symlink(a_.data + "/MANUAL.DOC", sb_.Host("HOME/manual.doc"));
  Install(b_);
  EXPECT_EQ(sb_.Read("HOME/PROG.EXE"), "mine");
  EXPECT_EQ(Target("HOME/DOS/TOOL.EXE"), (folders_.Path() / "my/tool").string());
  EXPECT_FALSE(fs::exists(sb_.Host("HOME/manual.doc")));
  EXPECT_EQ(Target("HOME/MANUAL.DOC"), b_.data + "/MANUAL.DOC");
  // What stays counts as in place: no set-up at every start.
  sb_.Write("HOME/TAMBRIL.MNU", "");
  EXPECT_TRUE(HomeInstalled("C:\\HOME", b_, kFiles));
}

TEST_F(TwoInstallations, AnInstallationThatCannotBeToldInstallsNothing) {
  Install(Installation{});
  EXPECT_TRUE(fs::is_empty(sb_.Host("HOME")));
}

}  // namespace
}  // namespace launcher
