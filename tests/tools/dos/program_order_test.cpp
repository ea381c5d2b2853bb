// Which FIND runs: the system's DOS programs come before host programs of
// the same name, from the prompt and from batch files, whether or not the
// PATH names C:\DOS; a host program is still run by its path, and a DOS
// program file (.COM, .EXE, .BAT) keeps DOS's order. The home's installation
// links the DOS programs into C:\DOS.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "host/dos/dirs.h"
#include "launcher/installation.h"
#include "tests/harness/harness.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

class ProgramOrderTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    MakeFolder("c/X");
    MakeFolder("c/HOSTBIN");
    Write("c/X/T.TXT", "one ARJ line\r\nanother\r\n");
    // Host programs named as ours, in the current folder and on the host's PATH.
    InstallProbe("c/X/find");
    InstallProbe("c/HOSTBIN/sort");
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (Host("c/HOSTBIN") + ":" + savedPath_).c_str(), 1);
    ASSERT_EQ(dos::ChangeDirAndDrive("C:\\X"), 0);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    CommandTest::TearDown();
  }
  std::string savedPath_;
};

TEST_F(ProgramOrderTest, OursComeBeforeHostProgramsOfTheSameName) {
  const std::string found = "\r\n---------- T.TXT\r\none ARJ line\r\n";
  EXPECT_EQ(Cmd("find \"ARJ\" T.TXT").out, found);
  EXPECT_EQ(Cmd("FIND.EXE \"ARJ\" T.TXT").out, found);
  EXPECT_EQ(Cmd("type T.TXT | sort").out, "another\r\none ARJ line\r\n");
  Write("c/X/B.BAT", "@echo off\r\nfind /c \"ARJ\" < T.TXT\r\n");
  EXPECT_EQ(Cmd("B").out, "1\r\n");
  EXPECT_EQ(TakeProbeLog(), "");
  // By its path the host program runs.
  EXPECT_EQ(Cmd("C:\\X\\find \"ARJ\"").out, "probe ran\n");
  EXPECT_EQ(TakeProbeLog(), "cwd=" + Host("c/X") + "\narg=ARJ\n");
  // A DOS program file of the name comes first, as in DOS.
  Write("c/X/FIND.BAT", "@echo batch find %1\r\n");
  EXPECT_EQ(Cmd("find \"ARJ\"").out, "batch find \"ARJ\"\r\n");
}

TEST_F(ProgramOrderTest, TheHomeInstallationLinksThemIntoTheDosFolder) {
  std::string bin = harness::ProgramPath("dostools");
  bin = bin.substr(0, bin.rfind('/'));
  launcher::InstallHomeFiles("C:\\TAMBRIL", launcher::InstallationOf(bin));
  for (const char* file :
       {"ATTRIB.EXE", "CHOICE.COM", "DELTREE.EXE", "FIND.EXE", "LABEL.EXE", "MEM.EXE", "MORE.COM",
        "MOVE.EXE", "SORT.EXE", "SUBST.EXE", "TREE.COM", "XCOPY.EXE"}) {
    struct stat st {};
    EXPECT_EQ(lstat(Host(std::string("c/DOS/") + file).c_str(), &st), 0) << file;
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << file;
  }
  // On the boot PATH (C:\DOS), by their DOS names and by their files' paths.
  EXPECT_EQ(Cmd("path").out, "PATH=C:\\DOS\r\n");
  EXPECT_EQ(Cmd("C:\\DOS\\FIND /c \"ARJ\" T.TXT").out, "\r\n---------- T.TXT: 1\r\n");
  EXPECT_EQ(Cmd("C:\\DOS\\XCOPY.EXE T.TXT D:\\ /y").out,
            "Reading source file(s)...\r\nT.TXT\r\n        1 File(s) copied\r\n");
  EXPECT_EQ(Cmd("sort T.TXT").out, "another\r\none ARJ line\r\n");
  EXPECT_EQ(TakeProbeLog(), "");
}

// A home set up before there was a DOS folder is no complete installation:
// its next start links the DOS programs too.
TEST_F(ProgramOrderTest, AHomeWithoutItsDosFolderIsSetUpAgain) {
  const launcher::Installation& installation = launcher::OwnInstallation();
  launcher::SetUpHome("C:\\TAMBRIL", installation);
  EXPECT_TRUE(launcher::HomeInstalled("C:\\TAMBRIL", installation));
  std::system(("rm -rf '" + Host("c/DOS") + "'").c_str());
  EXPECT_FALSE(launcher::HomeInstalled("C:\\TAMBRIL", installation));
  launcher::SetUpHome("C:\\TAMBRIL", installation);
  struct stat st {};
  EXPECT_EQ(lstat(Host("c/DOS/XCOPY.EXE").c_str(), &st), 0);
  EXPECT_TRUE(launcher::HomeInstalled("C:\\TAMBRIL", installation));
}

}  // namespace
}  // namespace command_test
