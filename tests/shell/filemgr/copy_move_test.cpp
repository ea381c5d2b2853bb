// F5 and F7 on real files: single files, marked files and whole trees, every
// question on the way, long host names, links, the same file by another path,
// and targets that are full or cannot be written.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/drive/drives.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

class CopyMove : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    Dir("BACKUP");
    File("WORK/A.TXT", "alpha");
    File("WORK/B.TXT", "bravo");
    File("WORK/C.TXT", "charlie");
    Open("C:\\WORK\\");
  }

  // F5 or F7 on the entry `down` places below the first (or on the marked
  // files), to `target`.
  static harness::Script Keys(uint8_t key, int down, const std::string& target, bool markAll) {
    harness::Script s;
    for (int k = 0; k < down; ++k) s.Key(tui::kKeyDown);
    if (markAll) s.Key(tui::kKeyIns).Key(tui::kKeyIns).Key(tui::kKeyIns);
    s.Key(key).Keys(target + "\r");
    return s;
  }
  // The same, then the keys that answer the questions; Esc at the end leaves.
  int Do(uint8_t key, int down, const std::string& target, const std::string& answers = "",
         bool markAll = false) {
    harness::Script s = Keys(key, down, target, markAll);
    s.Keys(answers).Key(tui::kKeyEsc);
    return Run(s);
  }
  // What the screen showed when the script ran out.
  std::string Shown(uint8_t key, int down, const std::string& target, bool markAll = false) {
    EXPECT_EQ(Run(Keys(key, down, target, markAll)), kScriptEnded);
    return harness::Dump();
  }
  // GAMES with `files` files of 1000 bytes, F000.DAT on; their names.
  std::vector<std::string> Games(int files) {
    std::vector<std::string> names;
    for (int k = 0; k < files; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "F%03d.DAT", k);
      names.push_back(name);
      File("WORK/GAMES/" + names.back(), std::string(1000, static_cast<char>('a' + k % 26)));
    }
    return names;
  }
  // A small tmpfs as drive F: (root only); false when it cannot be had.
  bool SmallDrive(const char* size) {
    sb_.MakeDir("SMALL");
    if (mount("tmpfs", sb_.Host("SMALL").c_str(), "tmpfs", 0, size) != 0) return false;
    mounted_ = true;
    setenv("TAMBRIL_DRIVES", ("C=" + sb_.Root() + ";F=" + sb_.Host("SMALL")).c_str(), 1);
    dos::ReloadDrives();
    return true;
  }
  void TearDown() override {
    if (mounted_) umount2(sb_.Host("SMALL").c_str(), MNT_DETACH);
    FileManagerTest::TearDown();
  }
  // After a move that stopped half way: no file is lost, every copy is
  // whole, nothing written aside is left; how many sources were kept.
  int KeptAfterMove(const std::vector<std::string>& names, const std::string& target) {
    int kept = 0;
    for (const std::string& name : names) {
      bool source = sb_.Exists("WORK/GAMES/" + name);
      bool copy = sb_.Exists(target + "/" + name);
      EXPECT_TRUE(source || copy) << name << " is lost";
      if (copy && fs::is_regular_file(sb_.Host(target + "/" + name))) {
        EXPECT_EQ(sb_.Read(target + "/" + name).size(), 1000u) << name;
      }
      kept += source;
    }
    for (const auto& e : fs::directory_iterator(sb_.Host(target))) {
      EXPECT_EQ(e.path().filename().string().find(".tambril-"), std::string::npos) << e.path();
    }
    return kept;
  }
  bool mounted_ = false;

  int Count(const std::string& below) const {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(sb_.Host(below)))
      n += e.is_regular_file();
    return n;
  }
};

// WORK holds A.TXT, B.TXT, C.TXT: entry 1 is A.TXT (no ".." at C:\WORK? it
// has one), so A.TXT is one Down from the top.

TEST_F(CopyMove, AFileGoesIntoAFolderOrToANewName) {
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/A.TXT"), "alpha");
  EXPECT_EQ(fs::last_write_time(sb_.Host("BACKUP/A.TXT")),
            fs::last_write_time(sb_.Host("WORK/A.TXT")));
  EXPECT_EQ(Do(tui::kKeyF5, 2, "NEW.TXT"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("WORK/NEW.TXT"), "bravo");
  EXPECT_EQ(Do(tui::kKeyF7, 3, "C:\\BACKUP\\"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/C.TXT"), "charlie");
  EXPECT_FALSE(sb_.Exists("WORK/C.TXT"));
}

TEST_F(CopyMove, LongHostNamesSurvive) {
  File("WORK/Quarterly Report 1996.txt", "long");
  Dir("WORK/My Saved Games");
  File("WORK/My Saved Games/Level One.dat", "one");
  // Sorted: "..", the folder's alias, then the files: the long name's alias
  // (QU....) after C.TXT.
  EXPECT_EQ(Do(tui::kKeyF5, 5, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/Quarterly Report 1996.txt"), "long");
  EXPECT_EQ(Do(tui::kKeyF7, 1, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/My Saved Games/Level One.dat"), "one");
  EXPECT_FALSE(sb_.Exists("WORK/My Saved Games"));
}

TEST_F(CopyMove, MarkedFilesToAFileAreRefused) {
  std::string shown = Shown(tui::kKeyF5, 1, "NOSUCH", true);
  EXPECT_NE(shown.find("Can not COPY or MOVE more than one file to a file!"), std::string::npos)
      << shown;
  EXPECT_FALSE(sb_.Exists("WORK/NOSUCH"));
}

TEST_F(CopyMove, OverwriteQuestions) {
  File("BACKUP/A.TXT", "old a");
  File("BACKUP/B.TXT", "old b");
  File("BACKUP/C.TXT", "old c");
  std::string shown = Shown(tui::kKeyF5, 1, "C:\\BACKUP");
  EXPECT_NE(shown.find("Target file already exist"), std::string::npos) << shown;
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP", "n"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/A.TXT"), "old a");
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP", "y"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/A.TXT"), "alpha");
  // All: one answer for every marked file.
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP", "a", true), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/B.TXT"), "bravo");
  EXPECT_EQ(sb_.Read("BACKUP/C.TXT"), "charlie");
}

TEST_F(CopyMove, ReadOnlyTargetsAndSources) {
  File("BACKUP/A.TXT", "old a");
  ASSERT_EQ(dos::SetAttr("C:\\BACKUP\\A.TXT", dos::kAttrReadOnly), 0);
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP", "yn"), kLeftWithEsc);  // overwrite? yes; read-only: no
  EXPECT_EQ(sb_.Read("BACKUP/A.TXT"), "old a");
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP", "yy"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/A.TXT"), "alpha");

  ASSERT_EQ(dos::SetAttr("C:\\WORK\\B.TXT", dos::kAttrReadOnly), 0);
  std::string shown = Shown(tui::kKeyF7, 2, "C:\\BACKUP");
  EXPECT_NE(shown.find("Source file is Read-Only"), std::string::npos) << shown;
  EXPECT_EQ(Do(tui::kKeyF7, 2, "C:\\BACKUP", "n"), kLeftWithEsc);
  EXPECT_TRUE(sb_.Exists("WORK/B.TXT"));
  EXPECT_EQ(sb_.Read("BACKUP/B.TXT"), "bravo");
  uint8_t attr = 0;
  ASSERT_EQ(dos::GetAttr("C:\\BACKUP\\B.TXT", attr), 0);
  EXPECT_TRUE(attr & dos::kAttrReadOnly);  // the copy has the source's attributes
}

// "The same file" by host identity: the same folder, another drive letter
// for it, or a wildcard that maps a name onto itself.
TEST_F(CopyMove, AFileIsNeverCopiedOntoItself) {
  setenv("TAMBRIL_DRIVES", ("C=" + sb_.Root() + ";D=" + sb_.Host("WORK")).c_str(), 1);
  dos::ReloadDrives();
  for (const char* target : {"C:\\WORK", "D:\\", "D:\\a.txt", "*.*", "C:\\WORK\\A.*"}) {
    std::string shown = Shown(tui::kKeyF5, 1, target);
    EXPECT_NE(shown.find("File can not be COPIED or MOVED to itself!!"), std::string::npos)
        << target << "\n"
        << shown;
    EXPECT_EQ(sb_.Read("WORK/A.TXT"), "alpha");
  }
  // A move onto itself keeps the file.
  EXPECT_EQ(Do(tui::kKeyF7, 1, "D:\\", "\r"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("WORK/A.TXT"), "alpha");
  EXPECT_EQ(Do(tui::kKeyF5, 1, "*.BAK"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("WORK/A.BAK"), "alpha");
}

TEST_F(CopyMove, ATreeGoesInsideAnExistingFolderOnce) {
  File("WORK/GAMES/GOLF.EXE", "golf");
  File("WORK/GAMES/SUB/DEEP/MAP.DAT", "map");
  File("WORK/GAMES/.hidden/SAVE.DAT", "save");
  fs::create_directory_symlink(sb_.Host("BACKUP"), sb_.Host("WORK/GAMES/LINK"));
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/GAMES/GOLF.EXE"), "golf");
  EXPECT_EQ(sb_.Read("BACKUP/GAMES/SUB/DEEP/MAP.DAT"), "map");
  EXPECT_EQ(sb_.Read("BACKUP/GAMES/.hidden/SAVE.DAT"), "save");
  EXPECT_TRUE(fs::is_symlink(sb_.Host("BACKUP/GAMES/LINK")));
  // Again: the same folder, not GAMES\GAMES.
  File("WORK/GAMES/GOLF.EXE", "golf 2");
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/GAMES/GOLF.EXE"), "golf 2");
  EXPECT_FALSE(sb_.Exists("BACKUP/GAMES/GAMES"));
  // A new name makes the copy under that name.
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\COPY2"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("COPY2/SUB/DEEP/MAP.DAT"), "map");
}

TEST_F(CopyMove, ATreeIsNeverCopiedIntoItself) {
  File("WORK/GAMES/SUB/GOLF.EXE", "golf");
  for (const char* target : {"C:\\WORK\\GAMES\\SUB", "C:\\WORK", "GAMES\\NEW"}) {
    std::string shown = Shown(tui::kKeyF5, 1, target);
    EXPECT_NE(shown.find("into itself"), std::string::npos) << target << "\n" << shown;
  }
  EXPECT_EQ(Count("WORK/GAMES"), 1);
  EXPECT_FALSE(sb_.Exists("WORK/GAMES/NEW"));
}

TEST_F(CopyMove, AMovedTreeLeavesNothingBehind) {
  File("WORK/GAMES/GOLF.EXE", "golf");
  File("WORK/GAMES/SUB/DEEP/MAP.DAT", "map");
  EXPECT_EQ(Do(tui::kKeyF7, 1, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/GAMES/SUB/DEEP/MAP.DAT"), "map");
  EXPECT_FALSE(sb_.Exists("WORK/GAMES"));
}

TEST_F(CopyMove, TheParentEntryCopiesNothing) {
  EXPECT_EQ(Do(tui::kKeyF5, 0, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(Count("BACKUP"), 0);
}

TEST_F(CopyMove, ABigTreeCopiesWhole) {
  for (int d = 0; d < 300; ++d) {
    std::string dir = "WORK/BIG/D" + std::to_string(d / 30) + "/S" + std::to_string(d);
    sb_.MakeDir(dir);
    for (int f = 0; f < 16; ++f) sb_.Write(dir + "/F" + std::to_string(f) + ".DAT", "data");
  }
  for (int f = 0; f < 5000 - 300 * 16; ++f) sb_.Write("WORK/BIG/F" + std::to_string(f), "top");
  EXPECT_EQ(Do(tui::kKeyF7, 1, "C:\\BACKUP"), kLeftWithEsc);
  EXPECT_EQ(Count("BACKUP/BIG"), 5000);
  EXPECT_FALSE(sb_.Exists("WORK/BIG"));
}

// DOS paths are at most 80 characters: a copy whose target would be deeper
// is refused with a message before anything is made, never cut short.
TEST_F(CopyMove, TargetsTooDeepAreRefusedWhole) {
  std::string deep = "WORK";
  for (int k = 0; k < 7; ++k) deep += "/LEVEL" + std::to_string(k);  // C:\WORK\LEVEL0...: 57
  File(deep + "/GAMES/SUB/A_LONGER.EXE", "golf");
  std::string dos = "C:\\" + deep + "\\";
  for (char& c : dos) c = c == '/' ? '\\' : c;
  Open(dos);
  std::string shown = Shown(tui::kKeyF5, 1, "NEWPLACE");
  EXPECT_NE(shown.find("Target Path Too Long!!"), std::string::npos) << shown;
  EXPECT_FALSE(sb_.Exists(deep + "/NEWPLACE"));
}

// A read-only target drive is refused before anything is written; the
// sources stay.
TEST_F(CopyMove, AReadOnlyTargetKeepsEverySource) {
  sb_.MakeDir("RO");
  chmod(sb_.Host("RO").c_str(), 0555);
  setenv("TAMBRIL_DRIVES", ("C=" + sb_.Root() + ";E=" + sb_.Host("RO")).c_str(), 1);
  dos::ReloadDrives();
  std::string shown = Shown(tui::kKeyF7, 1, "E:\\", true);
  EXPECT_NE(shown.find("Drive E Is Write Protected!!"), std::string::npos) << shown;
  EXPECT_EQ(Do(tui::kKeyF7, 1, "E:\\", "\r", true), kLeftWithEsc);
  chmod(sb_.Host("RO").c_str(), 0755);
  EXPECT_EQ(Count("WORK"), 3);
  EXPECT_EQ(Count("RO"), 0);
}

// A full disk: the move keeps every source whose copy did not fit, and no
// half copy stays behind. Needs a small tmpfs (root only).
TEST_F(CopyMove, AFullTargetKeepsEverySource) {
  sb_.MakeDir("SMALL");
  if (mount("tmpfs", sb_.Host("SMALL").c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  File("WORK/BIG.DAT", std::string(3 << 20, 'b'));
  File("WORK/D.TXT", "delta");
  setenv("TAMBRIL_DRIVES", ("C=" + sb_.Root() + ";F=" + sb_.Host("SMALL")).c_str(), 1);
  dos::ReloadDrives();
  // Marked: A, B, BIG, C (D stays unmarked); "n" refuses another diskette.
  harness::Script s;
  s.Key(tui::kKeyDown);
  for (int k = 0; k < 4; ++k) s.Key(tui::kKeyIns);
  s.Key(tui::kKeyF7).Keys("F:\\\r").Keys("n").Key(tui::kKeyEsc).Key(tui::kKeyEsc);
  int result = Run(s);
  EXPECT_EQ(sb_.Read("WORK/BIG.DAT").size(), size_t{3 << 20});
  EXPECT_TRUE(sb_.Exists("WORK/C.TXT") || sb_.Read("SMALL/C.TXT") == "charlie");
  EXPECT_EQ(sb_.Read("SMALL/A.TXT"), "alpha");
  EXPECT_FALSE(sb_.Exists("WORK/A.TXT"));
  EXPECT_FALSE(sb_.Exists("SMALL/BIG.DAT"));
  umount2(sb_.Host("SMALL").c_str(), MNT_DETACH);
  EXPECT_NE(result, kHandOff);
}

// One file of many that cannot be written (a folder stands in its place on
// the target), found while the other files are being written: its message
// comes, the tree stops, and a move keeps that source and every source not
// copied whole.
TEST_F(CopyMove, OneFileFailingAmongManyIsReportedAndKept) {
  std::vector<std::string> names = Games(60);
  sb_.MakeDir("BACKUP/GAMES/F030.DAT");
  std::string shown = Shown(tui::kKeyF5, 1, "C:\\BACKUP");
  EXPECT_NE(shown.find("Can not WRITE to this Drive, C:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("C:\\BACKUP\\GAMES\\F030.DAT"), std::string::npos) << shown;
  EXPECT_EQ(Do(tui::kKeyF5, 1, "C:\\BACKUP", "\r"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("BACKUP/GAMES/F029.DAT"), std::string(1000, static_cast<char>('a' + 29 % 26)));
  EXPECT_TRUE(fs::is_empty(sb_.Host("BACKUP/GAMES/F030.DAT")));
  // A move to another file system copies, so that the workers write.
  if (!SmallDrive("size=4m")) GTEST_SKIP() << "cannot mount a tmpfs here";
  sb_.MakeDir("SMALL/BACK/GAMES/F030.DAT");
  EXPECT_EQ(Do(tui::kKeyF7, 1, "F:\\BACK", "\r"), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("WORK/GAMES/F030.DAT"), std::string(1000, static_cast<char>('a' + 30 % 26)));
  EXPECT_TRUE(fs::is_empty(sb_.Host("SMALL/BACK/GAMES/F030.DAT")));
  EXPECT_GE(KeptAfterMove(names, "SMALL/BACK/GAMES"), 1);
  EXPECT_EQ(sb_.Read("SMALL/BACK/GAMES/F000.DAT"), std::string(1000, 'a'));
  EXPECT_FALSE(sb_.Exists("WORK/GAMES/F000.DAT"));
}

// The disk fills up while the workers write (each small file takes a page
// of the tmpfs, more than its size): the question comes, No stops the copy
// once every worker is done, and the move loses nothing.
TEST_F(CopyMove, NoToAFullDiskStopsTheTreeAndKeepsEverySource) {
  std::vector<std::string> names = Games(600);
  if (!SmallDrive("size=1m")) GTEST_SKIP() << "cannot mount a tmpfs here";
  EXPECT_EQ(Do(tui::kKeyF7, 1, "F:\\", "n"), kLeftWithEsc);
  int kept = KeptAfterMove(names, "SMALL/GAMES");
  EXPECT_GE(kept, 300);  // 1 MB holds at most 256 of them
  EXPECT_LT(kept, 600);
  EXPECT_TRUE(sb_.Exists("WORK/GAMES"));
}

}  // namespace
}  // namespace filemgr
