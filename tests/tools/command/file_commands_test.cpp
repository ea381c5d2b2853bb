// DEL, COPY, REN, MD, RD, CD, the drive change, DIR and TYPE on real files
// of a temporary drive.
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <ctime>

#include "host/dos/dirs.h"
#include "host/dos/names.h"
#include "host/machine.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// The 8.3 name DOS shows for the host file "Long name.txt".
const std::string kLong = dos::ShortAlias("Long name.txt", 1);

// Runs the file commands on real files of the temporary drives, then checks both the message and
// what is left on the host. SetUp gives C:\X four files, one with a long host name that DOS sees
// by its 8.3 alias, and leaves C:\Y empty. Rows of a table share one drive and run in order, so a
// row may rely on files an earlier one made or changed. The current drive and folders also carry
// over from run to run within a test.
class FileCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    MakeFolder("c/X");
    MakeFolder("c/Y");
    Write("c/X/A.TXT", "alpha");
    Write("c/X/B.TXT", "beta");
    Write("c/X/Long name.txt", "long");
    Write("c/X/C.DOC", "doc");
  }
};

struct CopyCase {
  std::string line;
  std::string output;
  // Files to read back after the command; an empty list leaves only the output to compare.
  std::vector<std::pair<const char*, const char*>> expected;  // file, content
};

TEST_F(FileCommandsTest, CopyCases) {
  // "?.TXT" takes one-letter names only, so A and B match and the long name's alias does not. A
  // target pattern such as *.BAK gives each source its own copy, while one plain target name joins
  // them: "alpha" and "beta" become "alphabeta", counted as 1 file. The last row overwrites A.TXT,
  // so it must follow the rows that expect "alpha" in it.
  const CopyCase cases[] = {
      {"copy C:\\X\\A.TXT C:\\Y\\NEW.TXT",
       "        1 file(s) copied\r\n",
       {{"c/Y/NEW.TXT", "alpha"}}},
      {"copy C:\\X\\" + kLong + " C:\\Y",
       "        1 file(s) copied\r\n",
       {{"c/Y/Long name.txt", "long"}}},
      {"copy C:\\X\\*.TXT C:\\Y\\",
       "C:\\X\\A.TXT\r\nC:\\X\\B.TXT\r\nC:\\X\\" + kLong +
           "\r\n"
           "        3 file(s) copied\r\n",
       {{"c/Y/A.TXT", "alpha"}, {"c/Y/B.TXT", "beta"}, {"c/Y/Long name.txt", "long"}}},
      {"copy C:\\X\\?.TXT C:\\Y\\*.BAK",
       "C:\\X\\A.TXT\r\nC:\\X\\B.TXT\r\n        2 file(s) copied\r\n",
       {{"c/Y/A.BAK", "alpha"}, {"c/Y/B.BAK", "beta"}}},
      {"copy C:\\X\\A.TXT+C:\\X\\B.TXT C:\\Y\\AB.TXT",
       "C:\\X\\A.TXT\r\nC:\\X\\B.TXT\r\n        1 file(s) copied\r\n",
       {{"c/Y/AB.TXT", "alphabeta"}}},
      {"copy C:\\X\\?.TXT C:\\Y\\ALL.TXT",
       "C:\\X\\A.TXT\r\nC:\\X\\B.TXT\r\n        1 file(s) copied\r\n",
       {{"c/Y/ALL.TXT", "alphabeta"}}},
      {"copy C:\\X C:\\Y",
       "C:\\X\\A.TXT\r\nC:\\X\\B.TXT\r\nC:\\X\\C.DOC\r\nC:\\X\\" + kLong +
           "\r\n"
           "        4 file(s) copied\r\n",
       {{"c/Y/C.DOC", "doc"}}},
      {"copy C:\\X\\A.TXT C:\\X\\A.TXT",
       "File cannot be copied onto itself\r\n        0 file(s) copied\r\n",
       {{"c/X/A.TXT", "alpha"}}},
      {"copy C:\\X\\NONE.TXT C:\\Y", "File not found\r\n        0 file(s) copied\r\n", {}},
      {"copy C:\\X\\A.TXT C:\\NOPE\\A.TXT", "Path not found\r\n        0 file(s) copied\r\n", {}},
      {"copy", "Required parameter missing\r\n", {}},
      {"copy C:\\X\\A.TXT C:\\Y\\1 C:\\Y\\2", "Too many parameters - C:\\Y\\2\r\n", {}},
      {"copy C:\\X\\A.TXT NUL", "        1 file(s) copied\r\n", {}},
      {"copy C:\\X\\A.TXT + C:\\X\\C.DOC C:\\X\\A.TXT",
       "C:\\X\\A.TXT\r\nC:\\X\\C.DOC\r\n        1 file(s) copied\r\n",
       {{"c/X/A.TXT", "alphadoc"}}},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Cmd(c.line).out, c.output);
    for (const auto& [file, content] : c.expected) EXPECT_EQ(Read(file), content) << file;
  }
  // A copy to a folder that does not exist must fail without creating it.
  EXPECT_FALSE(Exists("c/NOPE"));
}

TEST_F(FileCommandsTest, CopyIntoTheCurrentFolderAndFromTheConsole) {
  // The runs below start in this folder, which lets COPY go without a target and take a bare file
  // name.
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\Y"), 0);
  EXPECT_EQ(Cmd("copy C:\\X\\A.TXT").out, "        1 file(s) copied\r\n");
  EXPECT_EQ(Read("c/Y/A.TXT"), "alpha");
  // Ctrl-Z (0x1a) ends console input, so "after" must not reach the file. The literal is split
  // because the "a" of "after" is a hex digit and would join the escape.
  EXPECT_EQ(Cmd("copy con TYPED.TXT",
                "typed text\r\n\x1a"
                "after")
                .out,
            "        1 file(s) copied\r\n");
  EXPECT_EQ(Read("c/Y/TYPED.TXT"), "typed text\r\n");
}

TEST_F(FileCommandsTest, CopyRefusesReadOnlyTargetsAndWriteProtectedDrives) {
  Write("c/Y/A.TXT", "keep");
  // Here the file itself is read-only, which gives "Access denied"; below, the drive's root folder
  // is, which counts as a write-protected drive.
  chmod(Host("c/Y/A.TXT").c_str(), 0444);
  EXPECT_EQ(Cmd("copy C:\\X\\A.TXT C:\\Y\\A.TXT").out,
            "Access denied\r\n        0 file(s) copied\r\n");
  EXPECT_EQ(Read("c/Y/A.TXT"), "keep");
  chmod(Host("d").c_str(), 0555);
  EXPECT_EQ(Cmd("copy C:\\X\\A.TXT D:\\").out,
            "Write protect error writing drive D\r\n        0 file(s) copied\r\n");
  EXPECT_FALSE(Exists("d/A.TXT"));
}

struct RenameCase {
  const char* line;
  const char* output;
  // Host paths that must exist after the command, and below those that must not; a refused rename
  // lists its source as present.
  std::vector<const char*> present;
  std::vector<const char*> absent;
};

TEST_F(FileCommandsTest, RenameCases) {
  // The rows build on each other: the first makes FIRST.TXT, which the second fails to rename
  // because B.TXT exists, and the pattern row then turns all three .TXT files into .BAK. The long
  // file keeps its host name and changes only its extension, to "Long name.BAK".
  const RenameCase cases[] = {
      {"ren C:\\X\\A.TXT FIRST.TXT", "", {"c/X/FIRST.TXT"}, {"c/X/A.TXT"}},
      {"rename C:\\X\\FIRST.TXT B.TXT",
       "Duplicate file name or file not found\r\n",
       {"c/X/FIRST.TXT", "c/X/B.TXT"},
       {}},
      {"ren C:\\X\\NONE.TXT Z.TXT", "Duplicate file name or file not found\r\n", {}, {"c/X/Z.TXT"}},
      {"ren C:\\X\\*.TXT *.BAK",
       "",
       {"c/X/FIRST.BAK", "c/X/B.BAK", "c/X/Long name.BAK"},
       {"c/X/B.TXT", "c/X/Long name.txt"}},
      {"ren C:\\X\\C.DOC C:\\Y\\C.DOC", "Invalid parameter\r\n", {"c/X/C.DOC"}, {"c/Y/C.DOC"}},
      {"ren C:\\X\\C.DOC", "Required parameter missing\r\n", {"c/X/C.DOC"}, {}},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Cmd(c.line).out, c.output);
    for (const char* path : c.present) EXPECT_TRUE(Exists(path)) << path;
    for (const char* path : c.absent) EXPECT_FALSE(Exists(path)) << path;
  }
}

TEST_F(FileCommandsTest, DeleteCases) {
  chmod(Host("c/X/C.DOC").c_str(), 0444);
  EXPECT_EQ(Cmd("del C:\\X\\C.DOC").out, "Access denied\r\n");
  EXPECT_TRUE(Exists("c/X/C.DOC"));
  EXPECT_EQ(Cmd("del C:\\X\\NONE.*").out, "File not found\r\n");
  EXPECT_EQ(Cmd("erase").out, "Required parameter missing\r\n");
  // Deletes A.TXT and B.TXT without a question; the long name's alias has more than one letter
  // before the dot and stays.
  EXPECT_EQ(Cmd("del C:\\X\\?.TXT").out, "");
  EXPECT_FALSE(Exists("c/X/A.TXT"));
  EXPECT_FALSE(Exists("c/X/B.TXT"));
  EXPECT_TRUE(Exists("c/X/Long name.txt"));
  // The file is written before the folder is locked, as no new file could be made in it
  // afterwards. KEEP.TXT itself stays writable, so the refusal comes from the drive.
  Write("d/KEEP.TXT", "keep");
  chmod(Host("d").c_str(), 0555);
  EXPECT_EQ(Cmd("del D:\\KEEP.TXT").out, "Write protect error writing drive D\r\n");
  EXPECT_TRUE(Exists("d/KEEP.TXT"));
}

TEST_F(FileCommandsTest, DirPausesAfterEachScreenful) {
  for (int i = 0; i < 30; ++i) Write("c/Y/F" + std::to_string(i) + ".TXT", "x");
  host::Machine().termRows = 12;
  // One key for each of the three pauses expected.
  std::string out = Cmd("dir /p C:\\Y", "abc").out;
  size_t first = out.find("Press any key to continue . . .\r\n(continuing C:\\Y)\r\n");
  ASSERT_NE(first, std::string::npos) << out;
  // Ten lines come before the first prompt on a 12-row terminal.
  EXPECT_EQ(std::count(out.begin(), out.begin() + first, '\n'), 10);
  // No name or heading in this listing has a capital P, so counting the letter counts the "Press
  // any key" prompts.
  EXPECT_EQ(std::count(out.begin(), out.end(), 'P'), 3);  // three pauses for 37 lines
}

TEST_F(FileCommandsTest, DeleteAllAsksFirst) {
  const std::string question = "All files in directory will be deleted! Are you sure (Y/N)? ";
  EXPECT_EQ(Cmd("del C:\\X\\*.*", "n\r\n").out, question);
  EXPECT_TRUE(Exists("c/X/A.TXT"));
  // Input that ends without an answer counts as no, and the line is closed with the CR LF a typed
  // answer would have brought.
  EXPECT_EQ(Cmd("del C:\\X\\*.*", "").out, question + "\r\n");
  EXPECT_TRUE(Exists("c/X/A.TXT"));
  // A folder name alone means all its files, so it asks as well. "maybe" is neither yes nor no and
  // brings the question again; the "y" then deletes the files but keeps the folder.
  EXPECT_EQ(Cmd("del C:\\X", "maybe\r\ny\r\n").out, question + question);
  EXPECT_FALSE(Exists("c/X/A.TXT"));
  EXPECT_FALSE(Exists("c/X/Long name.txt"));
  EXPECT_TRUE(Exists("c/X"));
}

struct FolderCase {
  const char* line;
  const char* output;
};

TEST_F(FileCommandsTest, FolderCommandsAndTheirMessages) {
  // This file makes C:\Y non-empty, so RMDIR has to refuse it.
  Write("c/Y/IN.TXT", "x");
  // Order matters for C:\NEW: it is made, refused as a duplicate, then removed. Q: is a drive that
  // does not exist, while A: exists but has no disk ready, so their messages differ.
  const FolderCase cases[] = {
      {"md C:\\NEW", ""},
      {"md C:\\NEW", "Unable to create directory\r\n"},
      {"mkdir C:\\NOPE\\DEEP", "Unable to create directory\r\n"},
      {"rd C:\\NEW", ""},
      {"rmdir C:\\Y", "Invalid path, not directory,\r\nor directory not empty\r\n"},
      {"rd C:\\NONE", "Invalid path, not directory,\r\nor directory not empty\r\n"},
      {"md", "Required parameter missing\r\n"},
      {"cd C:\\NONE", "Invalid directory\r\n"},
      {"cd", "C:\\\r\n"},
      {"cd C:", "C:\\\r\n"},
      {"chdir Q:\\X", "Invalid drive specification\r\n"},
      {"Q:", "Invalid drive specification\r\n"},
      {"A:", "Not ready reading drive A\r\n"},
      {"md D:\\W", "Write protect error writing drive D\r\n"},
  };
  // Locks drive D for the last row; the other rows do not touch it.
  chmod(Host("d").c_str(), 0555);
  for (const FolderCase& c : cases) EXPECT_EQ(Cmd(c.line).out, c.output) << c.line;
  EXPECT_FALSE(Exists("c/NEW"));
  EXPECT_TRUE(Exists("c/Y/IN.TXT"));
}

TEST_F(FileCommandsTest, DirectoryChangesStayForTheSession) {
  EXPECT_EQ(Cmd("cd X").out, "");
  // Every Cmd is a run of its own, yet the folder it changed to is seen here and by the next run.
  EXPECT_EQ(dos::CurrentPath(), "C:\\X");
  EXPECT_EQ(Cmd("cd ..").out, "");
  EXPECT_EQ(Cmd("cd ..").out, "");  // the root stays the root
  EXPECT_EQ(dos::CurrentPath(), "C:\\");
  EXPECT_EQ(Cmd("D:").out, "");
  EXPECT_EQ(dos::CurrentPath(), "D:\\");
  EXPECT_EQ(Cmd("cd C:\\Y").out, "");
  EXPECT_EQ(dos::CurrentPath(), "D:\\");  // CD does not change the drive
  // Each drive keeps its own current folder, so C: remembers C:\Y although D: is the current
  // drive.
  EXPECT_EQ(Cmd("cd C:").out, "C:\\Y\r\n");
}

// Formats the day in local time, because DIR shows a file's local date; the stamp below gives
// 12-31-96.
std::string LocalPackedDay(std::time_t t) {
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%y", std::localtime(&t));
  return text;
}

TEST_F(FileCommandsTest, DirShowsTheDosLayout) {
  std::tm when = {};
  // Counted from 1900 and from month 0: 31 December 1996, 15:04, which DIR shows as 3:04p.
  when.tm_year = 96;
  when.tm_mon = 11;
  when.tm_mday = 31;
  when.tm_hour = 15;
  when.tm_min = 4;
  when.tm_isdst = -1;
  std::time_t t = std::mktime(&when);
  Write("c/X/BIG.DAT", std::string(12345, 'x'));
  struct utimbuf times = {t, t};
  utime(Host("c/X/BIG.DAT").c_str(), &times);
  std::string out = Cmd("dir C:\\X\\*.DAT").out;
  std::string expected = VolumeHeader('C') +
                         " Directory of C:\\X\r\n"
                         "\r\n"
                         "BIG      DAT        12,345 " +
                         LocalPackedDay(t) +
                         "   3:04p\r\n"
                         "        1 file(s)         12,345 bytes\r\n";
  EXPECT_EQ(out.substr(0, expected.size()), expected);
  // The last line must end in " bytes free" and CR LF, 13 characters; the number before it depends
  // on the host disk.
  EXPECT_EQ(out.size() - out.rfind(" bytes free\r\n"), 13u) << out;
  std::string full = Cmd("dir C:\\X").out;
  EXPECT_NE(full.find(".                <DIR>     "), std::string::npos) << full;
  EXPECT_NE(full.find(kLong.substr(0, 8) + " TXT             4 "), std::string::npos) << full;
  // The four files of SetUp, BIG.DAT and the two dot entries make 7.
  EXPECT_NE(full.find("        7 file(s)"), std::string::npos) << full;
  EXPECT_NE(full.find(" bytes free\r\n"), std::string::npos) << full;
  EXPECT_EQ(Cmd("dir /b C:\\X\\*.TXT").out, "A.TXT\r\nB.TXT\r\n" + kLong + "\r\n");
  std::string wide = Cmd("dir/w C:\\").out;
  // Wide columns are 16 characters: "[X]" is followed by 13 blanks. The switch is also accepted
  // without a blank after DIR.
  EXPECT_NE(wide.find("[TAMBRIL]       [X]             [Y]"), std::string::npos) << wide;
  // With no match the heading stays, but the count and free-space lines are left out.
  EXPECT_EQ(Cmd("dir C:\\X\\*.ZZZ").out,
            VolumeHeader('C') + " Directory of C:\\X\r\n\r\nFile not found\r\n");
  // A name without an extension also finds BIG.DAT; the headings are alike, so the entry must
  // stand at the same position in both outputs.
  EXPECT_EQ(Cmd("dir C:\\X\\BIG").out.find("BIG      DAT"),
            Cmd("dir C:\\X\\BIG.DAT").out.find("BIG      DAT"));
}

TEST_F(FileCommandsTest, TypeShowsTextUpToCtrlZ) {
  // TYPE must stop at the Ctrl-Z, so "hidden" stays unseen. Unlike in the COPY CON test the
  // literal needs no split, as "h" is not a hex digit.
  Write("c/X/T.TXT", "line 1\r\nline 2\r\n\x1ahidden");
  EXPECT_EQ(Cmd("type C:\\X\\T.TXT").out, "line 1\r\nline 2\r\n");
  EXPECT_EQ(Cmd("type C:\\X\\NONE.TXT").out, "File not found\r\n");
  EXPECT_EQ(Cmd("type C:\\X").out, "Access denied\r\n");
  EXPECT_EQ(Cmd("type").out, "Required parameter missing\r\n");
}

}  // namespace
}  // namespace command_test
