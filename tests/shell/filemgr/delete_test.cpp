// F8 on real files: a file, marked files with a read-only one among them,
// and whole trees with hidden, system and read-only files, after both
// questions; links are removed as links and nothing outside a tree goes.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "host/dos/attributes.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

// Deletes files and folders of a sandbox disk by feeding F8 and letter answers to the file
// manager, then checks both the screen and the disk. SetUp builds the tree and opens the pane on
// C:\WORK\, F8 turns a row and its answers into a key script, and Run plays it. A script that
// stops short of an answer leaves the question on the screen, which Shown returns as text.
// Deletions last through a test while the tests count rows from the top for each run, so the order
// of the runs matters.
class Delete : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    // C:\WORK: "..", GAMES, then A.TXT, B.TXT, C.TXT.
    File("WORK/A.TXT", "alpha");
    File("WORK/B.TXT", "bravo");
    File("WORK/C.TXT", "charlie");
    File("WORK/GAMES/GO.EXE", "go");
    // Hidden on the host by its leading dot, while HIDDEN.DAT gets the DOS attribute below; the
    // tree has to go with both kinds in it.
    File("WORK/GAMES/.secret", "dot");
    File("WORK/GAMES/HIDDEN.DAT", "h");
    File("WORK/GAMES/SYSTEM.SYS", "s");
    File("WORK/GAMES/LOCKED.TXT", "r");
    File("WORK/GAMES/SUB/DEEP/LEVEL.DAT", "deep");
    Dir("WORK/GAMES/EMPTY");
    Dir("WORK/GAMES/.hidden dir");
    File("WORK/GAMES/.hidden dir/x", "x");
    File("OUTSIDE/KEEP.TXT", "keep");
    // The files must exist before their attributes are set. A failed ASSERT in SetUp keeps the
    // test body from running on a half-built tree.
    ASSERT_EQ(dos::SetAttr("C:\\WORK\\GAMES\\HIDDEN.DAT", dos::kAttrHidden), 0);
    ASSERT_EQ(dos::SetAttr("C:\\WORK\\GAMES\\SYSTEM.SYS", dos::kAttrSystem), 0);
    ASSERT_EQ(dos::SetAttr("C:\\WORK\\GAMES\\LOCKED.TXT", dos::kAttrReadOnly), 0);
    Open("C:\\WORK\\");
  }

  // Rows count from 0 at "..": down 1 is GAMES, 2 is A.TXT. Ins also moves the cursor on, so F8(2,
  // "y", 3) marks A.TXT, B.TXT and C.TXT without a Down between them.
  static harness::Script F8(int down, const std::string& answers = "", int marks = 0) {
    harness::Script s;
    for (int k = 0; k < down; ++k) s.Key(tui::kKeyDown);
    for (int k = 0; k < marks; ++k) s.Key(tui::kKeyIns);
    s.Key(tui::kKeyF8).Keys(answers);
    return s;
  }
  std::string Shown(const harness::Script& s) {
    EXPECT_EQ(Run(s), kScriptEnded);
    return harness::Dump();
  }
  bool Has(const std::string& shown, const std::string& text) {
    return shown.find(text) != std::string::npos;
  }
};

TEST_F(Delete, AFileAfterItsQuestion) {
  std::string shown = Shown(F8(2));
  EXPECT_TRUE(Has(shown, "C:\\WORK\\A.TXT")) << shown;
  EXPECT_TRUE(Has(shown, "Delete the File(s)?   Yes  No")) << shown;
  // The letters to press stand out in light cyan on red: Y at column 47 and, past "Yes" and two
  // spaces, N at 52.
  EXPECT_EQ(harness::Attr(47, 13), 0x4B);
  EXPECT_EQ(harness::Attr(52, 13), 0x4B);
  EXPECT_TRUE(harness::Beeps().empty());  // this question does not beep
  EXPECT_EQ(Run(F8(2, "n")), kScriptEnded);
  EXPECT_TRUE(sb_.Exists("WORK/A.TXT"));
  EXPECT_EQ(Run(F8(2, "y")), kScriptEnded);
  EXPECT_FALSE(sb_.Exists("WORK/A.TXT"));
  EXPECT_TRUE(sb_.Exists("WORK/B.TXT"));
  EXPECT_TRUE(Has(harness::Dump(), "Total Files: 2")) << harness::Dump();
}

TEST_F(Delete, MarkedFilesAndAReadOnlyOneWithAll) {
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\A.TXT", dos::kAttrReadOnly), 0);
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\B.TXT", dos::kAttrReadOnly), 0);
  std::string shown = Shown(F8(2, "y", 3));
  EXPECT_TRUE(Has(shown, "All marked files will be deleted.") || Has(shown, "Read-Only"));
  EXPECT_TRUE(Has(shown, "Target file is Read-Only")) << shown;
  EXPECT_TRUE(Has(shown, "Delete the file?  Yes  No  All")) << shown;
  // No keeps the read-only file (and its attributes); the others go.
  EXPECT_EQ(Run(F8(2, "ynn", 3)), kScriptEnded);
  // In "ynn" the y accepts the deletion, and one n each keeps A.TXT and B.TXT. C.TXT is not
  // read-only, so it goes without a question of its own.
  EXPECT_TRUE(sb_.Exists("WORK/A.TXT"));
  EXPECT_TRUE(sb_.Exists("WORK/B.TXT"));
  EXPECT_FALSE(sb_.Exists("WORK/C.TXT"));
  uint8_t attr = 0;
  ASSERT_EQ(dos::GetAttr("C:\\WORK\\A.TXT", attr), 0);
  EXPECT_TRUE(attr & dos::kAttrReadOnly);
  // All answers for the rest.
  EXPECT_EQ(Run(F8(2, "ya", 2)), kScriptEnded);
  // Here a answers for A.TXT and covers B.TXT too: the script has no further letter for it.
  EXPECT_FALSE(sb_.Exists("WORK/A.TXT"));
  EXPECT_FALSE(sb_.Exists("WORK/B.TXT"));
}

TEST_F(Delete, ATreeAfterBothQuestions) {
  std::string first = Shown(F8(1));
  EXPECT_TRUE(Has(first, "DELETING DIRECTORY --> GAMES")) << first;
  EXPECT_TRUE(Has(first, "Including Subdirectories"));
  EXPECT_TRUE(Has(first, "Do you really want to do this?  Yes  No"));
  EXPECT_EQ(harness::Attr(52, 13), 0x4B);
  EXPECT_EQ(harness::Attr(57, 13), 0x4B);
  std::string second = Shown(F8(1, "y"));
  EXPECT_TRUE(Has(second, "C:\\WORK\\GAMES")) << second;
  EXPECT_TRUE(Has(second, "Are You Sure?  Yes  No"));
  EXPECT_EQ(harness::Attr(44, 13), 0x4B);
  EXPECT_EQ(harness::Attr(49, 13), 0x4B);
  EXPECT_EQ(harness::Text(31, 11, 18), "DELETING DIRECTORY");
  EXPECT_EQ(harness::Attr(31, 11), 0x4E);
  // No to either question: nothing goes.
  EXPECT_EQ(Run(F8(1, "n")), kScriptEnded);
  EXPECT_EQ(Run(F8(1, "yn")), kScriptEnded);
  EXPECT_EQ(sb_.Read("WORK/GAMES/SUB/DEEP/LEVEL.DAT"), "deep");
  // The read-only LOCKED.TXT must not raise a third question. Run would still report kScriptEnded
  // while that question waited, so only the check on the disk below tells the difference.
  EXPECT_EQ(Run(F8(1, "yy")), kScriptEnded);
  EXPECT_FALSE(fs::exists(sb_.Host("WORK/GAMES"))) << harness::Dump();
  EXPECT_EQ(sb_.Read("WORK/A.TXT"), "alpha");
  EXPECT_EQ(sb_.Read("OUTSIDE/KEEP.TXT"), "keep");
  EXPECT_FALSE(Has(harness::Dump(), "GAMES"));
}

TEST_F(Delete, ALinkedFolderLosesItsLinkOnly) {
  fs::create_directory_symlink("../OUTSIDE", sb_.Host("WORK/GAMES/OUT"));
  fs::create_symlink("../../OUTSIDE/KEEP.TXT", sb_.Host("WORK/GAMES/SUB/KEEP.LNK"));
  // A relative target is resolved from the folder holding the link, here WORK, so this one leads
  // to the real OUTSIDE.
  fs::create_directory_symlink("../OUTSIDE", sb_.Host("WORK/LINKED"));
  // Sorted: "..", GAMES, LINKED.
  EXPECT_EQ(Run(F8(2, "yy")), kScriptEnded);
  // symlink_status looks at the link itself; following it would test OUTSIDE instead.
  EXPECT_FALSE(fs::exists(fs::symlink_status(sb_.Host("WORK/LINKED"))));
  EXPECT_EQ(sb_.Read("OUTSIDE/KEEP.TXT"), "keep");
  // Links inside a tree go as links; what they point to stays.
  EXPECT_EQ(Run(F8(1, "yy")), kScriptEnded);
  EXPECT_FALSE(fs::exists(sb_.Host("WORK/GAMES")));
  EXPECT_EQ(sb_.Read("OUTSIDE/KEEP.TXT"), "keep");
}

TEST_F(Delete, WhatCannotGoIsNamed) {
  Dir("WORK/GAMES/MOUNTED");
  // Mounting needs privileges that an ordinary user lacks, hence the skip instead of a failure.
  if (mount("tmpfs", sb_.Host("WORK/GAMES/MOUNTED").c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  // Written after the mount, so the file lies on the tmpfs and not in the folder beneath it.
  File("WORK/GAMES/MOUNTED/OTHER.DAT", "another file system");
  std::string shown = Shown(F8(1, "yy"));
  EXPECT_TRUE(Has(shown, "Not Deleted")) << shown;
  EXPECT_TRUE(Has(shown, "C:\\WORK\\GAMES")) << shown;
  EXPECT_EQ(sb_.Read("WORK/GAMES/MOUNTED/OTHER.DAT"), "another file system");
  // One folder that has to stay does not stop the deletion: the rest of the tree still goes.
  EXPECT_FALSE(sb_.Exists("WORK/GAMES/GO.EXE"));
  EXPECT_FALSE(sb_.Exists("WORK/GAMES/SUB"));
  // The checks since the mount are EXPECTs, which carry on after a failure; an ASSERT there would
  // return early and leave the tmpfs mounted. MNT_DETACH detaches it even while it is busy.
  umount2(sb_.Host("WORK/GAMES/MOUNTED").c_str(), MNT_DETACH);
}

TEST_F(Delete, RefusalsChangeNothing) {
  // A hidden file under the cursor, "..", and a read-only folder.
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\A.TXT", dos::kAttrHidden), 0);
  std::string shown = Shown(F8(2));
  EXPECT_TRUE(Has(shown, "Can not DELETE file")) << shown;
  EXPECT_TRUE(Has(shown, "Sorry, file is Hidden"));
  // The cursor is on "..", and "yy" would confirm both questions if they were asked.
  EXPECT_EQ(Run(F8(0, "yy")), kScriptEnded);
  EXPECT_TRUE(sb_.Exists("WORK/GAMES"));
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\GAMES", dos::kAttrReadOnly), 0);
  EXPECT_TRUE(Has(Shown(F8(1)), "Sorry, DELETE or RENAME Denied"));
  EXPECT_TRUE(sb_.Exists("WORK/GAMES/GO.EXE"));
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\GAMES", 0), 0);
  EXPECT_EQ(sb_.Read("WORK/A.TXT"), "alpha");
}

}  // namespace
}  // namespace filemgr
