// DIR /S in DOS 6.22's layout, DIRCMD and the "/-" switches that undo it,
// and /P naming the folder it goes on with.
#include <utime.h>

#include <ctime>

#include "host/machine.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// Lists a small tree whose files and folders all carry one fixed time, so that DIR's lines can be
// compared whole. SetUp builds the tree and stamps it through WriteStamped, and Day gives the date
// text expected for that stamp. The tests then vary the switches on the line, in DIRCMD and the
// terminal height.
class DirSwitchesTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::tm when = {};
    // Years count from 1900 and months from 0, so this is 31 May 1994, 6:22; -1 lets mktime work
    // out daylight saving.
    when.tm_year = 94;
    when.tm_mon = 4;
    when.tm_mday = 31;
    when.tm_hour = 6;
    when.tm_min = 22;
    when.tm_isdst = -1;
    stamp_ = std::mktime(&when);
    MakeFolder("c/X/SUB");
    WriteStamped("c/X/COMMAND.COM", 54645);
    WriteStamped("c/X/SUB/EGA.SYS", 4885);
    // Folders are stamped after their contents are written, since creating an entry moves a
    // folder's own time to now.
    WriteStamped("c/X/SUB", -1);
    WriteStamped("c/X", -1);
  }

  // A negative size writes nothing and only stamps what is there, as folders need.
  void WriteStamped(const std::string& relative, int size) {
    if (size >= 0) Write(relative, std::string(static_cast<size_t>(size), 'x'));
    struct utimbuf times = {stamp_, stamp_};
    utime(Host(relative).c_str(), &times);
  }

  std::string Day() const {
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%y", std::localtime(&stamp_));
    return text;
  }

  std::time_t stamp_ = 0;
};

TEST_F(DirSwitchesTest, SubfoldersInTheLayoutOfDos622) {
  std::string when = Day() + "   6:22a";
  std::string out = Cmd("dir /s C:\\X").out;
  std::string expected = VolumeHeader('C') +
                         "\r\n"
                         " Directory of C:\\X\r\n"
                         "\r\n"
                         ".                <DIR>     " +
                         when +
                         "\r\n"
                         "..               <DIR>     ";
  // ".." is the folder above (the drive's root), whose date is not ours.
  ASSERT_EQ(out.substr(0, expected.size()), expected) << out;
  // Skips the rest of the ".." line with its unknown date: finds the line end after the checked
  // part and steps over its two characters.
  std::string rest = out.substr(out.find("\r\n", expected.size()) + 2);
  // Folders and the dot entries count as files but add no bytes: 4 and 3 entries make 7, and
  // 54,645 + 4,885 make 59,530.
  std::string tail = "COMMAND  COM        54,645 " + when +
                     "\r\n"
                     "SUB              <DIR>     " +
                     when +
                     "\r\n"
                     "        4 file(s)         54,645 bytes\r\n"
                     "\r\n"
                     " Directory of C:\\X\\SUB\r\n"
                     "\r\n"
                     ".                <DIR>     " +
                     when +
                     "\r\n"
                     "..               <DIR>     " +
                     when +
                     "\r\n"
                     "EGA      SYS         4,885 " +
                     when +
                     "\r\n"
                     "        3 file(s)          4,885 bytes\r\n"
                     "\r\n"
                     "Total files listed:\r\n"
                     "        7 file(s)         59,530 bytes\r\n";
  EXPECT_EQ(rest.substr(0, tail.size()), tail) << out;
  // " bytes free" and its CR LF are 13 characters, so this checks that the listing ends there
  // without fixing the free space, which depends on the host disk.
  EXPECT_EQ(rest.size() - rest.rfind(" bytes free\r\n"), 13u) << out;
}

TEST_F(DirSwitchesTest, DircmdHoldsTheDefaultsAndADashUndoesThem) {
  setenv("DIRCMD", "/B /O-N", 1);
  EXPECT_EQ(Cmd("dir C:\\X").out, "SUB\r\nCOMMAND.COM\r\n");
  EXPECT_EQ(Cmd("dir /-O C:\\X").out, "COMMAND.COM\r\nSUB\r\n");
  // rfind from position 0 asks whether the output starts with the header, which /B would have left
  // out.
  EXPECT_EQ(Cmd("dir /-b C:\\X").out.rfind(VolumeHeader('C'), 0), 0u);
  setenv("DIRCMD", "/Q", 1);
  EXPECT_EQ(Cmd("dir C:\\X").out, "Invalid switch - /Q\r\n");
  // The variable belongs to the whole test process and would change the listings of later tests.
  unsetenv("DIRCMD");
}

TEST_F(DirSwitchesTest, PauseNamesTheFolderItGoesOnWith) {
  // With EGA.SYS and the two dot entries SUB lists 15 lines, more than the 12 rows, so a pause
  // must fall inside it.
  for (int i = 0; i < 12; ++i) Write("c/X/SUB/F" + std::to_string(i) + ".TXT", "x");
  host::Machine().termRows = 12;
  std::string out = Cmd("dir /s /p C:\\X", "abcdef").out;
  EXPECT_NE(out.find("Press any key to continue . . .\r\n(continuing C:\\X\\SUB)\r\n"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace command_test
