// F4 on real files: the dialog, attributes set and cleared as the pane and
// DIR then show them, marked files, and what the host cannot give: a file
// whose name begins with a dot stays hidden, a file system without extended
// attributes has no hidden or system flag, and a link is never changed.
#include "host/dos/attributes.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>

#include "shell/menu/run/interpreter.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

class Attributes : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    // C:\WORK: "..", then A.TXT, B.TXT, C.TXT.
    File("WORK/A.TXT", "alpha");
    File("WORK/B.TXT", "bravo");
    File("WORK/C.TXT", "charlie");
    Open("C:\\WORK\\");
  }

  // F4 on the entry `down` below the first, then the dialog's keys.
  static harness::Script F4(int down, const std::string& keys, int marks = 0) {
    harness::Script s;
    for (int k = 0; k < down; ++k) s.Key(tui::kKeyDown);
    for (int k = 0; k < marks; ++k) s.Key(tui::kKeyIns);
    s.Key(tui::kKeyF4);
    for (char c : keys) {
      if (c == 'v') {
        s.Key(tui::kKeyDown);
      } else if (c == '^') {
        s.Key(tui::kKeyUp);
      } else {
        s.Keys(std::string(1, c));
      }
    }
    return s;
  }
  uint8_t AttrOf(const std::string& dos) {
    uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttr(dos, attr), 0) << dos;
    return attr;
  }
  // The files DIR lists in C:\WORK.
  std::string DirListing() {
    menu::RunInterpreter("dir /b C:\\WORK > C:\\DIR.TXT");
    return sb_.Read("DIR.TXT");
  }
};

TEST_F(Attributes, TheDialog) {
  ASSERT_EQ(Run(F4(1, "")), kScriptEnded);
  EXPECT_EQ(harness::Text(25, 7, 31).find(" FILE ATTRIBUTES "), 7u) << harness::Dump();
  EXPECT_EQ(harness::Attr(33, 7), 0x74);
  EXPECT_NE(harness::Row(19).find(" Enter = Accept "), std::string::npos);
  EXPECT_EQ(harness::Text(33, 11, 14), "System     [ ]");
  EXPECT_EQ(harness::Text(33, 13, 14), "Hidden     [ ]");
  EXPECT_EQ(harness::Text(33, 15, 14), "ReadOnly   [ ]");
  EXPECT_EQ(harness::Text(33, 17, 14), "Archive    [X]");
  EXPECT_EQ(harness::Attr(45, 17), 0x7B);
  EXPECT_EQ(harness::Attr(33, 11), 0x70);
  EXPECT_NE(harness::Row(9).find("A.TXT"), std::string::npos);
  EXPECT_EQ(harness::CursorCol(), 45);
  EXPECT_EQ(harness::CursorRow(), 11);
  // Esc changes nothing.
  ASSERT_EQ(Run(F4(1, "   \x1B")), kScriptEnded);
  EXPECT_EQ(AttrOf("C:\\WORK\\A.TXT"), dos::kAttrArchive);
}

TEST_F(Attributes, SetAndClearedAsThePaneAndDirShowThem) {
  ASSERT_EQ(Run(F4(1, "v^ \r")), kScriptEnded);  // System on
  EXPECT_EQ(AttrOf("C:\\WORK\\A.TXT"), dos::kAttrSystem | dos::kAttrArchive);
  EXPECT_EQ(DirListing(), "B.TXT\r\nC.TXT\r\n");
  // System off, Hidden on, ReadOnly on, Archive off.
  ASSERT_EQ(Run(F4(1, "    \r")), kScriptEnded);
  EXPECT_EQ(AttrOf("C:\\WORK\\A.TXT"), dos::kAttrHidden | dos::kAttrReadOnly);
  EXPECT_FALSE(fs::status(sb_.Host("WORK/A.TXT")).permissions() == fs::perms::none);
  EXPECT_EQ(fs::status(sb_.Host("WORK/A.TXT")).permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_EQ(DirListing(), "B.TXT\r\nC.TXT\r\n");
  // The pane: the hidden file first, with its letters.
  EXPECT_EQ(harness::Text(12, 4, 54),
            "\x08\x41.TXT              5    Mar 05,1996     1:05p   HR   ")
      << harness::Dump();
  // Everything off: DIR lists it again.
  ASSERT_EQ(Run(F4(1, "v  \r")), kScriptEnded);
  EXPECT_EQ(AttrOf("C:\\WORK\\A.TXT"), 0);
  EXPECT_EQ(DirListing(), "A.TXT\r\nB.TXT\r\nC.TXT\r\n");
  EXPECT_EQ(harness::Text(12, 4, 54), " A.TXT              5    Mar 05,1996     1:05p        ");
}

TEST_F(Attributes, MarkedFilesStartBlankAndAllTakeTheResult) {
  ASSERT_EQ(Run(F4(1, "", 3)), kScriptEnded);
  EXPECT_NE(harness::Row(9).find("All Marked Files"), std::string::npos) << harness::Dump();
  EXPECT_EQ(harness::Text(33, 17, 14), "Archive    [ ]");
  ASSERT_EQ(Run(F4(1, "vv \r", 3)), kScriptEnded);
  for (const char* name : {"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT", "C:\\WORK\\C.TXT"}) {
    EXPECT_EQ(AttrOf(name), dos::kAttrReadOnly) << name;
  }
  // Clicks: the Archive box, then " Enter = Accept ".
  harness::Script s = F4(1, "", 3);
  s.Click(45, 17).Click(40, 19);
  ASSERT_EQ(Run(s), kScriptEnded);
  for (const char* name : {"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT", "C:\\WORK\\C.TXT"}) {
    EXPECT_EQ(AttrOf(name), dos::kAttrArchive) << name;
  }
}

TEST_F(Attributes, ADotFileStaysHiddenAndSaysSo) {
  File("WORK/.profile", "dot");
  // Sorted: "..", the hidden dot file first among the files.
  ASSERT_EQ(Run(F4(1, "v \r")), kScriptEnded);
  std::string shown = harness::Dump();
  EXPECT_NE(shown.find("Attribute Not Changed: Hidden"), std::string::npos) << shown;
  EXPECT_TRUE(dos::HostAttr(sb_.Host("WORK/.profile")) & dos::kAttrHidden);
  EXPECT_EQ(sb_.Read("WORK/.profile"), "dot");
}

TEST_F(Attributes, ALinkIsNeverChanged) {
  fs::create_symlink("C.TXT", sb_.Host("WORK/D.TXT"));
  auto before = fs::status(sb_.Host("WORK/C.TXT")).permissions();
  ASSERT_EQ(Run(F4(4, "  \r")), kScriptEnded);  // D.TXT: System, Hidden on
  EXPECT_NE(harness::Dump().find("A Link's Attributes Are Not Changed"), std::string::npos)
      << harness::Dump();
  ASSERT_EQ(Run(F4(4, "vv \r")), kScriptEnded);  // ReadOnly on
  EXPECT_EQ(fs::status(sb_.Host("WORK/C.TXT")).permissions(), before);
  EXPECT_EQ(AttrOf("C:\\WORK\\C.TXT"), dos::kAttrArchive);
}

TEST_F(Attributes, AFileSystemWithoutExtendedAttributesSaysWhatDidNotTake) {
  Dir("WORK/RAM");
  if (mount("ramfs", sb_.Host("WORK/RAM").c_str(), "ramfs", 0, nullptr) != 0) {
    GTEST_SKIP() << "cannot mount a ramfs here";
  }
  File("WORK/RAM/R.TXT", "ram");
  Open("C:\\WORK\\RAM\\");
  ASSERT_EQ(Run(F4(1, "  \r")), kScriptEnded);  // System and Hidden on
  std::string shown = harness::Dump();
  EXPECT_NE(shown.find("Attribute Not Changed: System, Hidden"), std::string::npos) << shown;
  // Read-only takes there: it is the owner's write permission.
  ASSERT_EQ(Run(F4(1, "vv \r")), kScriptEnded);
  EXPECT_EQ(AttrOf("C:\\WORK\\RAM\\R.TXT"), dos::kAttrReadOnly | dos::kAttrArchive);
  umount2(sb_.Host("WORK/RAM").c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace filemgr
