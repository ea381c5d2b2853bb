// The home's installation: TAMBRIL.INF with its default lines, and
// C:\DOS\EDIT.COM, which opens the files it is given in the host's editor:
// $VISUAL, else $EDITOR, else an editor of the system (nano here).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "host/dos/dirs.h"
#include "host/dos/names.h"
#include "launcher/default_associations.h"
#include "launcher/installation.h"
#include "shell/menu/run/interpreter.h"
#include "tests/shell/dos_sandbox.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

class DosEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"VISUAL", "EDITOR"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? value : "");
      unsetenv(name);
    }
    saved_.emplace_back("PATH", std::getenv("PATH"));
    launcher::SetUpHome("C:\\TAMBRIL", launcher::OwnInstallation());
    sb_.Write("WORK/My Notes.txt", "notes");
    sb_.Write("WORK/README.TXT", "readme");
    dos::ChangeDirAndDrive("C:\\WORK");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
  }

  // A stand-in editor that writes who it is and the arguments it got.
  std::string FakeEditor(const std::string& below, const std::string& who) {
    sb_.Write(below, "#!/bin/sh\necho \"" + who + " $*\" > " + sb_.Host("EDITED") + "\n");
    chmod(sb_.Host(below).c_str(), 0755);
    return sb_.Host(below);
  }
  std::string Edit(const std::string& args) {
    fs::remove(sb_.Host("EDITED"));
    menu::RunInterpreter("C:\\DOS\\EDIT.COM " + args);
    return sb_.Read("EDITED");
  }

  sandbox::Sandbox sb_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DosEditor, TheHomeGetsTheAssociationsAndTheEditor) {
  EXPECT_EQ(sb_.Read("TAMBRIL/TAMBRIL.INF"), std::string(launcher::kDefaultAssociations));
  struct stat st;
  ASSERT_EQ(stat(sb_.Host("DOS/EDIT.COM").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // A copy of the installation's script, the user's to adapt.
  EXPECT_FALSE(fs::is_symlink(sb_.Host("DOS/EDIT.COM")));
  // Neither is written again over the user's own.
  sb_.Write("TAMBRIL/TAMBRIL.INF", "mine");
  sb_.Write("DOS/EDIT.COM", "mine too");
  launcher::InstallHomeFiles("C:\\TAMBRIL", launcher::OwnInstallation());
  launcher::InstallAssociations("C:\\TAMBRIL");
  EXPECT_EQ(sb_.Read("TAMBRIL/TAMBRIL.INF"), "mine");
  EXPECT_EQ(sb_.Read("DOS/EDIT.COM"), "mine too");
}

TEST_F(DosEditor, VisualThenEditorThenTheSystemsEditor) {
  setenv("EDITOR", FakeEditor("BIN/ed.sh", "editor").c_str(), 1);
  EXPECT_EQ(Edit("README.TXT"), "editor README.TXT\n");
  // A long host name reaches the editor as it is on the host.
  std::string alias = dos::DosNameOf(sb_.Host("WORK"), "My Notes.txt");
  EXPECT_EQ(Edit(alias), "editor My Notes.txt\n") << alias;
  // VISUAL first, taken as a command line of the host.
  FakeEditor("BIN/vi sual.sh", "visual");
  setenv("VISUAL", ("'" + sb_.Host("BIN/vi sual.sh") + "' --wait").c_str(), 1);
  EXPECT_EQ(Edit("README.TXT"), "visual --wait README.TXT\n");
  unsetenv("VISUAL");
  unsetenv("EDITOR");
  FakeEditor("FAKEBIN/nano", "nano");
  setenv("PATH", sb_.Host("FAKEBIN").c_str(), 1);
  EXPECT_EQ(Edit("README.TXT"), "nano README.TXT\n");
}

}  // namespace
}  // namespace filemgr
