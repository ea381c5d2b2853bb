// F6 on real files: a rename in place, the names it refuses before anything
// changes (a path, wildcards, itself), and the overwrite questions.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/dos/attributes.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

class Rename : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    Dir("WORK/SUB");
    File("WORK/NOTES.TXT", "notes");
    File("WORK/OTHER.TXT", "other");
    File("WORK/README.TXT", "readme");
    Open("C:\\WORK\\");
  }

  // F6 on the entry `down` places below the first (".." and SUB come
  // first: NOTES.TXT is 2, OTHER.TXT 3, README.TXT 4), the new name, then
  // the answers.
  static harness::Script F6(int down, const std::string& typed, const std::string& answers = "") {
    harness::Script s;
    for (int k = 0; k < down; ++k) s.Key(tui::kKeyDown);
    s.Key(tui::kKeyF6).Keys(typed + "\r").Keys(answers);
    return s;
  }
  // What the screen shows when the script ends.
  std::string Shown(const harness::Script& s) {
    EXPECT_EQ(Run(s), kScriptEnded);
    return harness::Dump();
  }
  size_t Files() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(sb_.Host("WORK"))) n += e.is_regular_file();
    return n;
  }
};

TEST_F(Rename, InPlaceAndThePaneShowsIt) {
  std::string shown = Shown(F6(4, "READ.ME"));
  EXPECT_EQ(sb_.Read("WORK/READ.ME"), "readme");
  EXPECT_FALSE(sb_.Exists("WORK/README.TXT"));
  EXPECT_NE(shown.find(" READ.ME "), std::string::npos) << shown;
  // The prompt as it stood.
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyF6);
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_NE(harness::Row(22).find(" Rename NOTES.TXT to... "), std::string::npos)
      << harness::Dump();
}

TEST_F(Rename, APathOrAFolderIsRefused) {
  EXPECT_NE(Shown(F6(4, "SUB\\READ.ME")).find("Can not RENAME to a Path"), std::string::npos);
  EXPECT_NE(Shown(F6(4, "C:READ.ME")).find("Can not RENAME to a Path"), std::string::npos);
  EXPECT_NE(Shown(F6(4, "sub")).find("Can not RENAME to a Path"), std::string::npos);
  EXPECT_EQ(sb_.Read("WORK/README.TXT"), "readme");
  EXPECT_FALSE(sb_.Exists("WORK/SUB/READ.ME"));
}

// Answering Yes to the overwrite question once deleted every .TXT file: the
// new name is checked before anything is done.
TEST_F(Rename, WildcardsAndInvalidNamesAreRefusedAndEveryFileSurvives) {
  for (const char* typed : {"*.TXT", "?OTES.TXT", "MY FILE.TXT", "TOOLONGNAME.TXT", "A.TEXT", "CON",
                            "NUL.TXT", "A<B.TXT"}) {
    std::string shown = Shown(F6(4, typed));
    EXPECT_NE(shown.find("Can not RENAME to an Invalid Name"), std::string::npos) << typed << "\n"
                                                                                  << shown;
    EXPECT_EQ(Run(F6(4, typed, "yyy")), kScriptEnded);
    EXPECT_EQ(Files(), 3u) << typed;
  }
  EXPECT_EQ(sb_.Read("WORK/NOTES.TXT"), "notes");
  EXPECT_EQ(sb_.Read("WORK/OTHER.TXT"), "other");
  EXPECT_EQ(sb_.Read("WORK/README.TXT"), "readme");
}

// The same file under another spelling: it would be deleted as "the old
// target" and the rename would then have nothing to rename.
TEST_F(Rename, ItselfIsRefusedInAnyCase) {
  EXPECT_NE(Shown(F6(4, "README.TXT")).find("Can not RENAME to itself!!"), std::string::npos);
  EXPECT_NE(Shown(F6(4, "readme.txt")).find("Can not RENAME to itself!!"), std::string::npos);
  EXPECT_EQ(Run(F6(4, "readme.txt", "yy")), kScriptEnded);
  File("WORK/Quarterly Report.txt", "long");
  // The long name's alias is the same file too (it sorts after README.TXT).
  harness::Script s = F6(5, "", "");
  EXPECT_EQ(Run(s), kScriptEnded);
  std::string alias = harness::Text(13, 8, 12);
  while (!alias.empty() && alias.back() == ' ') alias.pop_back();
  EXPECT_NE(Shown(F6(5, alias)).find("Can not RENAME to itself!!"), std::string::npos) << alias;
  EXPECT_EQ(Run(F6(5, alias, "yy")), kScriptEnded);
  EXPECT_EQ(sb_.Read("WORK/Quarterly Report.txt"), "long");
  EXPECT_EQ(sb_.Read("WORK/README.TXT"), "readme");
}

TEST_F(Rename, AnExistingTargetIsAskedForAndReplacedInOneStep) {
  std::string shown = Shown(F6(2, "OTHER.TXT"));
  EXPECT_NE(shown.find("Target file already exist"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Overwrite file?  Yes  No"), std::string::npos);
  EXPECT_EQ(harness::Attr(45, 13), 0x4B);
  EXPECT_EQ(harness::Attr(50, 13), 0x4B);
  EXPECT_EQ(Run(F6(2, "OTHER.TXT", "n")), kScriptEnded);
  EXPECT_EQ(sb_.Read("WORK/OTHER.TXT"), "other");
  EXPECT_EQ(sb_.Read("WORK/NOTES.TXT"), "notes");
  EXPECT_EQ(Run(F6(2, "OTHER.TXT", "y")), kScriptEnded);
  EXPECT_EQ(sb_.Read("WORK/OTHER.TXT"), "notes");
  EXPECT_FALSE(sb_.Exists("WORK/NOTES.TXT"));
}

TEST_F(Rename, ProtectedSourcesAndTargets) {
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\OTHER.TXT", dos::kAttrReadOnly), 0);
  // A read-only target: a second question.
  std::string shown = Shown(F6(2, "OTHER.TXT", "y"));
  EXPECT_NE(shown.find("Target file is Read-Only"), std::string::npos) << shown;
  EXPECT_EQ(Run(F6(2, "OTHER.TXT", "yn")), kScriptEnded);
  EXPECT_EQ(sb_.Read("WORK/OTHER.TXT"), "other");
  // A read-only source is not renamed.
  harness::Script f6;
  f6.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyF6);
  EXPECT_NE(Shown(f6).find("Sorry, DELETE or RENAME Denied"), std::string::npos);
  // A hidden source or target.
  ASSERT_EQ(dos::SetAttr("C:\\WORK\\OTHER.TXT", dos::kAttrHidden), 0);
  f6 = {};
  f6.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyF6);  // the hidden file sorts first now
  shown = Shown(f6);
  EXPECT_NE(shown.find("Sorry, file is Hidden"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Can not RENAME file"), std::string::npos);
  shown = Shown(F6(3, "OTHER.TXT"));  // NOTES.TXT onto the hidden file
  EXPECT_NE(shown.find("Can not WRITE to it"), std::string::npos) << shown;
  EXPECT_EQ(sb_.Read("WORK/OTHER.TXT"), "other");
  EXPECT_EQ(Files(), 3u);
}

TEST_F(Rename, KeepsTheCaseTypedAndRenamesFolders) {
  EXPECT_EQ(Run(F6(2, "Letter.txt")), kScriptEnded);
  EXPECT_EQ(sb_.Read("WORK/Letter.txt"), "notes");
  EXPECT_EQ(Run(F6(1, "SUB2")), kScriptEnded);
  EXPECT_TRUE(fs::is_directory(sb_.Host("WORK/SUB2")));
  // "..", an empty name, Esc and marked files do nothing.
  harness::Script s;
  s.Key(tui::kKeyF6).Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyF6).Key(tui::kKeyEsc);
  s.Key(tui::kKeyIns).Key(tui::kKeyF6);
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(harness::Row(22).find("Rename"), std::string::npos) << harness::Dump();
  EXPECT_EQ(Files(), 3u);
}

}  // namespace
}  // namespace filemgr
