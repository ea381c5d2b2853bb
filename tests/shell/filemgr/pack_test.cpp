// Alt-A with the real archivers: a tree into GAMES.ZIP and GAMES.ARJ that
// Info-ZIP and arj list, marked files six to a run, the archive never packed
// into itself, archive names checked, and a disk too small for the archive.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/dos/drive/drives.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

class Pack : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    LogInterpreter();
    // C:\WORK: "..", GAMES, then the files.
    File("WORK/GAMES/GO.EXE", "go");
    File("WORK/GAMES/SUB/LEVEL.DAT", "level");
    File("WORK/GAMES/SUB/DEEP/MAP.DAT", "map");
    File("WORK/README.TXT", "readme");
    Open("C:\\WORK\\");
  }

  // Holds one line for each command run so far, so a test compares it with "" to show that nothing
  // was started.
  std::string Log() const { return sb_.Read("comspec.log"); }
  // What a host tool prints about an archive.
  static std::string Output(const std::string& command) {
    // Error output is merged in and the exit status dropped; if the tool cannot be started the
    // text is empty, so callers search for what they expect.
    std::string text;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
  }
  // The highlight starts on "..", so `down` 1 is GAMES and 2 the first file. Ins moves on after
  // marking, so `marks` takes that many files in a row from there. `answers` is typed at the
  // questions that follow Alt-A.
  static harness::Script AltA(int down, const std::string& answers, int marks = 0) {
    harness::Script s;
    for (int k = 0; k < down; ++k) s.Key(tui::kKeyDown);
    for (int k = 0; k < marks; ++k) s.Key(tui::kKeyIns);
    s.Key(tui::kKeyAltA).Keys(answers);
    return s;
  }
  // The script has to run out while the file manager is still waiting, or the message would no
  // longer be on the screen. The result is returned as well, so that a caller can stop its test
  // with ASSERT_TRUE.
  bool Shows(const harness::Script& s, const std::string& text) {
    EXPECT_EQ(Run(s), kScriptEnded);
    bool shown = harness::Dump().find(text) != std::string::npos;
    EXPECT_TRUE(shown) << text << "\n" << harness::Dump();
    return shown;
  }
};

TEST_F(Pack, ATreeIntoAZipBesideIt) {
  ASSERT_TRUE(Shows(AltA(1, ""), "Select Archive, ZIP or ARJ: "));
  EXPECT_EQ(harness::Text(13, 23, 28), "Select Archive, ZIP or ARJ: ");
  // The question starts at column 13, so column 29 (13 + 16) is the Z of ZIP and 36 (13 + 23) the
  // A of ARJ. These two keys have a colour of their own; column 30 has that of the plain text.
  // After 28 characters the answer begins at column 41.
  EXPECT_EQ(harness::Attr(29, 23), 0x0B);
  EXPECT_EQ(harness::Attr(36, 23), 0x0B);
  EXPECT_EQ(harness::Attr(30, 23), 0x0E);
  EXPECT_EQ(harness::Text(41, 23, 1), "Z");
  ASSERT_EQ(Run(AltA(1, "\r")), kScriptEnded);  // Enter keeps Z
  EXPECT_NE(Log().find("[/c pkzip -u -es -rp C:\\WORK\\GAMES.ZIP C:\\WORK\\GAMES\\*.*>NUL] in "
                       "C:\\WORK\n"),
            std::string::npos)
      << Log();
  std::string listed = Output("unzip -l " + sb_.Host("WORK/GAMES.ZIP"));
  for (const char* path : {"GO.EXE", "SUB/LEVEL.DAT", "SUB/DEEP/MAP.DAT"}) {
    EXPECT_NE(listed.find(path), std::string::npos) << path << "\n" << listed;
  }
  EXPECT_EQ(sb_.Read("WORK/GAMES/GO.EXE"), "go");  // nothing moved
  EXPECT_NE(harness::Dump().find("GAMES.ZIP"), std::string::npos) << harness::Dump();
}

TEST_F(Pack, ATreeIntoAnArjBesideIt) {
  ASSERT_EQ(Run(AltA(1, "a")), kScriptEnded);
  // ARJ gets no file pattern and runs inside GAMES, unlike pkzip above, which runs in C:\WORK.
  // Only the full path of the archive puts it beside the tree.
  EXPECT_NE(Log().find("[/c arj a -r -u -m4 C:\\WORK\\GAMES.ARJ>NUL] in C:\\WORK\\GAMES\n"),
            std::string::npos)
      << Log();
  std::string listed = Output("arj v " + sb_.Host("WORK/GAMES.ARJ"));
  for (const char* path : {"GO.EXE", "SUB/LEVEL.DAT", "SUB/DEEP/MAP.DAT"}) {
    EXPECT_NE(listed.find(path), std::string::npos) << path << "\n" << listed;
  }
  EXPECT_FALSE(sb_.Exists("WORK/GAMES/GAMES.ARJ"));
  EXPECT_EQ(sb_.Read("WORK/GAMES/SUB/LEVEL.DAT"), "level");
}

TEST_F(Pack, ThirteenMarkedFilesSixToARun) {
  // Leaves the thirteen new files as the only ones, so the marks and the list in the archive match
  // exactly.
  fs::remove(sb_.Host("WORK/README.TXT"));
  for (int k = 1; k <= 13; ++k)
    File("WORK/F" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".TXT");
  ASSERT_EQ(Run(AltA(2, "zBACKUP\r", 13)), kScriptEnded);
  std::string log = Log();
  EXPECT_NE(log.find("[/c pkzip -u -es C:\\WORK\\BACKUP.ZIP F01.TXT F02.TXT F03.TXT F04.TXT "
                     "F05.TXT F06.TXT>NUL] in C:\\WORK\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("F07.TXT F08.TXT F09.TXT F10.TXT F11.TXT F12.TXT>NUL]"), std::string::npos);
  // 13 = 6 + 6 + 1, so the last run has one file. It carries no switches, which leaves two blanks
  // after pkzip.
  EXPECT_NE(log.find("[/c pkzip  C:\\WORK\\BACKUP.ZIP F13.TXT>NUL] in C:\\WORK\n"),
            std::string::npos);
  std::string listed = Output("unzip -l " + sb_.Host("WORK/BACKUP.ZIP"));
  // All thirteen in one archive shows that the later runs add to it instead of replacing it.
  EXPECT_NE(listed.find("13 files"), std::string::npos) << listed;
  // Packing clears the marks, so the count of marked files is gone from the screen.
  EXPECT_EQ(harness::Dump().find("Marked"), std::string::npos) << harness::Dump();
  EXPECT_TRUE(sb_.Exists("WORK/F13.TXT"));
}

TEST_F(Pack, TheArchiveIsNeverPackedIntoItself) {
  // BACKUP.ZIP is marked with the others; a file A is packed although the
  // archive's path holds "A".
  File("WORK/A", "a");
  Dir("ARC");
  ASSERT_EQ(Run(AltA(2, "zC:\\ARC\\BACKUP\r", 2)), kScriptEnded);  // A, README.TXT
  std::string listed = Output("unzip -l " + sb_.Host("ARC/BACKUP.ZIP"));
  // The blank before and the line end after make this match a whole name, not an A inside another
  // word or path.
  EXPECT_NE(listed.find(" A\n"), std::string::npos) << listed << Log();
  EXPECT_NE(listed.find("README.TXT"), std::string::npos) << listed;
  // Puts the archive among the files to be marked: the list is now "..", GAMES, A, BACKUP.ZIP,
  // README.TXT, and three marks from A include it.
  fs::copy_file(sb_.Host("ARC/BACKUP.ZIP"), sb_.Host("WORK/BACKUP.ZIP"));
  ASSERT_EQ(Run(AltA(2, "zbackup.zip\r", 3)), kScriptEnded);  // A, BACKUP.ZIP, README.TXT
  // The typed name was in lower case and without a folder; it comes out in upper case, in the
  // folder of the pane, and its extension is not added twice.
  EXPECT_NE(Log().find("[/c pkzip  C:\\WORK\\BACKUP.ZIP A README.TXT>NUL] in C:\\WORK\n"),
            std::string::npos)
      << Log();
  listed = Output("unzip -l " + sb_.Host("WORK/BACKUP.ZIP"));
  // unzip also prints the archive's own path in its heading. The blanks in front limit the search
  // to the rows of members.
  EXPECT_EQ(listed.find("   BACKUP.ZIP\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("2 files"), std::string::npos) << listed;
  EXPECT_NE(Output("unzip -t " + sb_.Host("WORK/BACKUP.ZIP")).find("No errors"), std::string::npos);
}

TEST_F(Pack, ArchiveNamesAreCheckedAndNeverSwitches) {
  ASSERT_TRUE(Shows(AltA(2, "zMY BACKUP\r"), "Invalid Archive filename"));
  // In turn: a blank, a wildcard, a second dot, eleven characters where a DOS name has eight, and
  // an empty folder name. The second Enter is for the error message.
  for (const char* bad : {"MY BACKUP", "*.ZIP", "BACKUP.ZIP.OLD", "TOOLONGNAME", "C:\\NO\\\\X"}) {
    ASSERT_EQ(Run(AltA(2, std::string("z") + bad + "\r\r")), kScriptEnded) << bad;
  }
  EXPECT_EQ(Log(), "");
  // This file would appear if the blank had split the name into two arguments.
  EXPECT_FALSE(sb_.Exists("WORK/MY.ZIP"));
  // "-MX" names a file, not a switch; so does a file named like one.
  File("WORK/-X.TXT", "dash");
  ASSERT_EQ(Run(AltA(2, "z-MX\r", 2)), kScriptEnded);  // -X.TXT, README.TXT
  EXPECT_NE(Log().find("[/c pkzip  C:\\WORK\\-MX.ZIP .\\-X.TXT README.TXT>NUL]"), std::string::npos)
      << Log();
  std::string listed = Output("unzip -l " + sb_.Host("WORK/-MX.ZIP"));
  EXPECT_NE(listed.find("-X.TXT"), std::string::npos) << listed;
  // BACKUP.ARJ typed after choosing Z packs with ARJ.
  ASSERT_EQ(Run(AltA(4, "zbackup.arj\r")), kScriptEnded);  // -MX.ZIP and -X.TXT first
  EXPECT_NE(Log().find("[/c arj a -m4 C:\\WORK\\BACKUP.ARJ README.TXT>NUL]"), std::string::npos)
      << Log();
  EXPECT_NE(Output("arj v " + sb_.Host("WORK/BACKUP.ARJ")).find("README.TXT"), std::string::npos);
}

TEST_F(Pack, NothingOnDotDotOrEsc) {
  // Three tries: Alt-A on "..", then Esc at the choice of archiver on GAMES, then Esc at the
  // archive name on README.TXT.
  harness::Script s = AltA(0, "");
  s.Key(tui::kKeyDown).Key(tui::kKeyAltA).Key(tui::kKeyEsc);
  s.Key(tui::kKeyDown).Key(tui::kKeyAltA).Keys("z").Key(tui::kKeyEsc);
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(harness::Row(23).find("Select"), std::string::npos) << harness::Dump();
}

TEST_F(Pack, ADiskTooSmallForTheArchive) {
  sb_.MakeDir("SMALL");
  // Mounting needs privileges that the test may not have, so it is skipped without them.
  if (mount("tmpfs", sb_.Host("SMALL").c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  // 500 KB and 400 KB out of 1024 KB leave at most 124 KB free, less than either file.
  File("SMALL/BIG.DAT", std::string(500 << 10, 'b'));
  File("SMALL/TREE/BIG.DAT", std::string(400 << 10, 't'));
  Open("C:\\SMALL\\");
  // ".." then TREE, then BIG.DAT.
  EXPECT_TRUE(Shows(AltA(2, "zBIG\r"), "Not enough disk space to do this!!"));
  EXPECT_EQ(harness::Beeps().back().freq, 1000);
  // A tree is named after its folder, so no name is typed here.
  EXPECT_TRUE(Shows(AltA(1, "z"), "Not enough disk space to do this!!"));
  EXPECT_EQ(Log(), "");
  EXPECT_FALSE(sb_.Exists("SMALL/BIG.ZIP"));
  EXPECT_FALSE(sb_.Exists("SMALL/TREE.ZIP"));
  // The checks above are EXPECTs, which do not leave the test when they fail, so the unmount is
  // still reached. MNT_DETACH lets it succeed even while the disk is in use.
  umount2(sb_.Host("SMALL").c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace filemgr
