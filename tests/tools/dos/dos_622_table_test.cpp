// A session of DOS 6.22 command lines with what DOS prints for them and the
// ERRORLEVEL they leave, run one after another through the interpreter on a
// temporary drive. "@VOL@" stands for the lines DIR and VOL begin with,
// "@SERIAL@" for the drive's serial number, "@C@" for drive C's host folder.
#include <string>
#include <vector>

#include "host/dos/drive/volume.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// Feeds tables of command lines to the interpreter and compares the exact text and exit code of
// each. SetUp builds a small fixed tree on drive C, RunSession runs the rows of one table in
// order, and Expand fills in the parts of the expected text that vary between machines. Rows of
// one table share the drive, so a later row may depend on files, flags or the volume label left by
// an earlier one; moving or removing a row can break those after it.
struct DosLine {
  std::string line;
  std::string output;
  // For CHOICE this is the place of the key in the list, counted from 1: "c" in /c:ync gives 3.
  // FIND leaves 0 for a match, 1 for none and 2 for an error.
  int errorLevel;
  // What the command reads as typed keys. With /c:ab and "xzb", x and z are no choices and each
  // gives a beep (\a), then b is taken and the exit code is 2.
  std::string input = "";
  std::string copycmd = "";  // COPYCMD while the line runs
};

class Dos622Session : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // DEEP stays empty: TREE must say it has no subdirectories, and XCOPY /s counts 4 files
    // without it.
    MakeFolder("c/WORK/SUB/DEEP");
    // The sizes grow from A.TXT (7 bytes) over B.TXT (10) to NOTES.DOC (32), which is the order
    // "dir /o:s" must give.
    Write("c/WORK/A.TXT", "alpha\r\n");
    Write("c/WORK/B.TXT", "beta ARJ\r\n");
    Write("c/WORK/NOTES.DOC", "ARJ notes\r\nline two\r\narj three\r\n");
    Write("c/WORK/SUB/C.TXT", "gamma\r\n");
    // The order depends on the sort column: by whole lines Apple comes first, but /+2 compares
    // "ear", "pple" and "anana", so banana leads and Apple comes last.
    Write("c/LIST.TXT", "pear\r\nApple\r\nbanana\r\n");
    // A quote inside a FIND string is written twice, so """yes""" searches for "yes" with its
    // quotes and finds the first line only.
    Write("c/QUOTE.TXT", "he said \"yes\" twice\r\nno quotes\r\n");
  }

  // Works on its own copy of the text, so the rows stay as written. It reads the volume at the
  // time of the call, which lets a VOL row after LABEL expect the new label. "@D@" gives the host
  // folder of drive D, which SUBST lists.
  std::string Expand(std::string text) const {
    dos::VolumeInfo volume;
    // Drives count from 0 for A, so 2 is C.
    dos::GetVolume(2, volume);
    Replace(text, "@VOL@", VolumeHeader('C'));
    Replace(text, "@SERIAL@", dos::SerialText(volume.serial));
    Replace(text, "@C@", Host("c"));
    Replace(text, "@D@", Host("d"));
    return text;
  }

  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the mark itself
    // is not expanded again. The mark must not be empty, as an empty string is found at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }

  void RunSession(const std::vector<DosLine>& lines) {
    for (const DosLine& row : lines) {
      SCOPED_TRACE(row.line);
      if (!row.copycmd.empty()) setenv("COPYCMD", row.copycmd.c_str(), 1);
      RunResult result = Cmd(row.line, row.input);
      // Removed before the next row, which would otherwise inherit the overwrite setting.
      unsetenv("COPYCMD");
      // Expanded only now, after the command has run, so that it sees the label the command may
      // have set. A mismatch does not stop the session; the later rows still run.
      EXPECT_EQ(result.out, Expand(row.output));
      EXPECT_EQ(result.exitCode, row.errorLevel);
    }
  }
};

TEST_F(Dos622Session, DirListsAsDos622Does) {
  // These rows only read the tree, so their order is free. DIR leaves 0 even after an error
  // message. With /oe the folder SUB, having no extension, comes before DOC and TXT, and files
  // with equal extensions follow by name.
  RunSession({
      {"dir /b C:\\WORK", "A.TXT\r\nB.TXT\r\nNOTES.DOC\r\nSUB\r\n", 0},
      {"dir /b /s C:\\WORK\\*.TXT",
       "C:\\WORK\\A.TXT\r\nC:\\WORK\\B.TXT\r\nC:\\WORK\\SUB\\C.TXT\r\n", 0},
      {"dir /b /s /a:d C:\\WORK", "C:\\WORK\\SUB\r\nC:\\WORK\\SUB\\DEEP\r\n", 0},
      {"dir /b /a-d /o-n C:\\WORK", "NOTES.DOC\r\nB.TXT\r\nA.TXT\r\n", 0},
      {"dir /b /oe C:\\WORK", "SUB\r\nNOTES.DOC\r\nA.TXT\r\nB.TXT\r\n", 0},
      {"dir /b /a-d /o:s C:\\WORK", "A.TXT\r\nB.TXT\r\nNOTES.DOC\r\n", 0},
      {"dir /b /o C:\\WORK", "SUB\r\nA.TXT\r\nB.TXT\r\nNOTES.DOC\r\n", 0},
      {"dir /b /l C:\\WORK\\*.TXT", "a.txt\r\nb.txt\r\n", 0},
      {"dir /b C:\\WORK\\*.ZZZ", "File not found\r\n", 0},
      {"dir /s /b C:\\WORK\\*.ZZZ", "File not found\r\n", 0},
      {"dir /x", "Invalid switch - /X\r\n", 0},
      {"dir /aq", "Invalid switch - /AQ\r\n", 0},
      {"dir /o:z", "Invalid switch - /O:Z\r\n", 0},
      {"dir C:\\WORK C:\\", "Too many parameters - C:\\\r\n", 0},
      {"dir /b C:\\NOWHERE\\*.*", "Path not found\r\n", 0},
      {"dir /b Q:\\", "Invalid drive specification\r\n", 0},
  });
  // The free space of the drive, at the end, is the host's.
  std::string wide = Cmd("dir /w /a:d C:\\WORK").out;
  // Each name fills 16 columns, brackets included: "[SUB]" is 5 characters and 11 blanks. The
  // count of 3 includes the "." and ".." entries.
  std::string head = Expand(
      "@VOL@ Directory of C:\\WORK\r\n\r\n[.]             [..]            [SUB]           \r\n"
      "        3 file(s)              0 bytes\r\n");
  EXPECT_EQ(wide.substr(0, head.size()), head);
  // The last words are 13 characters long with their line end, so a distance of 13 from their
  // start to the end of the text means that nothing follows them.
  EXPECT_EQ(wide.size() - wide.rfind(" bytes free\r\n"), 13u) << wide;
}

TEST_F(Dos622Session, ExternalCommandsSayWhatDos622Says) {
  // The first row names the volume, and the TREE rows further down print that name. The ATTRIB
  // rows build on each other: B.TXT is hidden, a change of its read-only flag is then refused, and
  // only -h makes it reachable again. The last change, -r +a, gives both files back the flags they
  // began with.
  RunSession({
      // Volume labels.
      {"label C:WORK DISK", "", 0},
      {"vol", "@VOL@", 0},
      {"label C:BAD*NAME", "Invalid characters in volume label\r\n", 1},
      {"vol Q:", "Invalid drive specification\r\n", 0},
      // ATTRIB.
      {"attrib C:\\WORK\\*.TXT", "  A          C:\\WORK\\A.TXT\r\n  A          C:\\WORK\\B.TXT\r\n",
       0},
      {"attrib +r C:\\WORK\\A.TXT", "", 0},
      {"attrib C:\\WORK\\A.TXT", "  A    R     C:\\WORK\\A.TXT\r\n", 0},
      {"attrib +h C:\\WORK\\B.TXT", "", 0},
      {"attrib -r C:\\WORK\\B.TXT", "Not resetting hidden file - C:\\WORK\\B.TXT\r\n", 0},
      {"attrib -h -a C:\\WORK\\B.TXT", "", 0},
      {"attrib /s C:\\WORK\\*.TXT",
       "  A    R     C:\\WORK\\A.TXT\r\n             C:\\WORK\\B.TXT\r\n"
       "  A          C:\\WORK\\SUB\\C.TXT\r\n",
       0},
      {"attrib -r +a C:\\WORK\\*.TXT", "", 0},
      {"attrib +q C:\\WORK\\A.TXT", "Invalid parameter - +q\r\n", 1},
      {"attrib C:\\WORK\\NONE.TXT", "File not found - C:\\WORK\\NONE.TXT\r\n", 1},
      {"attrib /x", "Invalid switch - /X\r\n", 1},
      // FIND.
      {"find \"ARJ\" C:\\WORK\\NOTES.DOC", "\r\n---------- C:\\WORK\\NOTES.DOC\r\nARJ notes\r\n",
       0},
      {"find /i /c \"arj\" C:\\WORK\\NOTES.DOC", "\r\n---------- C:\\WORK\\NOTES.DOC: 2\r\n", 0},
      {"find /v /n \"ARJ\" C:\\WORK\\NOTES.DOC",
       "\r\n---------- C:\\WORK\\NOTES.DOC\r\n[2]line two\r\n[3]arj three\r\n", 0},
      {"find \"zzz\" C:\\WORK\\NOTES.DOC", "\r\n---------- C:\\WORK\\NOTES.DOC\r\n", 1},
      {"find \"\"\"yes\"\"\" C:\\QUOTE.TXT",
       "\r\n---------- C:\\QUOTE.TXT\r\nhe said \"yes\" twice\r\n", 0},
      {"find \"ARJ\" C:\\WORK\\*.TXT",
       "\r\n---------- C:\\WORK\\A.TXT\r\n"
       "\r\n---------- C:\\WORK\\B.TXT\r\nbeta ARJ\r\n",
       0},
      {"find ARJ C:\\WORK\\NOTES.DOC", "FIND: Parameter format not correct\r\n", 2},
      {"find \"ARJ\" C:\\WORK\\NONE.TXT", "File not found - C:\\WORK\\NONE.TXT\r\n", 2},
      {"find /q \"ARJ\"", "FIND: Invalid switch\r\n", 2},
      {"type C:\\WORK\\NOTES.DOC | find /c \"ARJ\"", "1\r\n", 0},
      {"dir /b C:\\WORK | find \"TXT\"", "A.TXT\r\nB.TXT\r\n", 0},
      {"dir C:\\WORK /a-d | find /c \"TXT\"", "2\r\n", 0},
      // SORT and MORE.
      {"sort C:\\LIST.TXT", "Apple\r\nbanana\r\npear\r\n", 0},
      {"sort /r < C:\\LIST.TXT", "pear\r\nbanana\r\nApple\r\n", 0},
      {"sort /+2 C:\\LIST.TXT", "banana\r\npear\r\nApple\r\n", 0},
      {"sort /x C:\\LIST.TXT", "Invalid switch - /X\r\n", 1},
      {"more < C:\\LIST.TXT", "pear\r\nApple\r\nbanana\r\n", 0},
      {"type C:\\LIST.TXT | sort | more", "Apple\r\nbanana\r\npear\r\n", 0},
      // TREE.
      {"tree C:\\WORK /a",
       "Directory PATH listing for Volume WORK DISK\r\nVolume Serial Number is @SERIAL@\r\n"
       "C:\\WORK\r\n\\---SUB\r\n    \\---DEEP\r\n",
       0},
      {"tree C:\\WORK /f /a",
       "Directory PATH listing for Volume WORK DISK\r\nVolume Serial Number is @SERIAL@\r\n"
       "C:\\WORK\r\n|   A.TXT\r\n|   B.TXT\r\n|   NOTES.DOC\r\n|   \r\n\\---SUB\r\n"
       "    |   C.TXT\r\n    |   \r\n    \\---DEEP\r\n",
       0},
      {"tree C:\\WORK\\SUB\\DEEP",
       "Directory PATH listing for Volume WORK DISK\r\nVolume Serial Number is @SERIAL@\r\n"
       "C:\\WORK\\SUB\\DEEP\r\nNo subdirectories exist\r\n",
       0},
      {"tree C:\\NOPE", "Invalid path - C:\\NOPE\r\n", 1},
      // CHOICE.
      {"choice /c:ync Go", "Go[Y,N,C]?C\r\n", 3, "c"},
      {"choice", "[Y,N]?N\r\n", 2, "n"},
      {"choice /n Ready", "ReadyY\r\n", 1, "y"},
      {"choice /c:ab", "[A,B]?\a\aB\r\n", 2, "xzb"},
      {"choice /s /c:aA", "[a,A]?A\r\n", 2, "A"},
      {"choice /c:ab /t:c,5", "CHOICE: Timeout default not in specified (or default) choices.\r\n",
       255},
      {"choice /t:y", "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\r\n", 255},
      {"choice /c:", "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices\r\n", 255},
      // MEM and SUBST.
      {"subst", "C:\\: => @C@\r\nD:\\: => @D@\r\n", 0},
      {"subst X: C:\\WORK",
       "SUBST cannot change drives here: drives are host folders set by TAMBRIL_DRIVES\r\n", 1},
  });
}

TEST_F(Dos622Session, CopiesMovesAndDeletesSayWhatDos622Says) {
  // The rows form a chain. XCOPY answered F makes X.TXT and answered D makes NEWDIR, which later
  // rows overwrite, fill and delete. MOVE empties COPY of its top files and renames it to RENAMED,
  // which DELTREE keeps after N and deletes with /y. NEWDIR then holds A.TXT from XCOPY and B.TXT
  // and NOTES.DOC from MOVE, the three names DELTREE lists. A COPYCMD of /-Y brings the overwrite
  // question, and /y on the line overrides it.
  RunSession({
      // XCOPY.
      {"xcopy C:\\WORK C:\\COPY\\ /s",
       "Reading source file(s)...\r\nC:\\WORK\\A.TXT\r\nC:\\WORK\\B.TXT\r\nC:\\WORK\\NOTES.DOC\r\n"
       "C:\\WORK\\SUB\\C.TXT\r\n        4 File(s) copied\r\n",
       0},
      {"xcopy C:\\WORK\\*.ZZZ C:\\COPY\\",
       "Reading source file(s)...\r\nFile not found - C:\\WORK\\*.ZZZ\r\n        0 File(s) "
       "copied\r\n",
       1},
      {"xcopy C:\\WORK C:\\WORK\\SUB /s", "Cannot perform a cyclic copy\r\n", 4},
      {"xcopy", "Invalid number of parameters\r\n", 4},
      {"xcopy C:\\WORK C:\\COPY /z", "Invalid switch - /Z\r\n", 4},
      {"xcopy C:\\WORK C:\\COPY /d:13-45-96", "Invalid date\r\n", 4},
      {"xcopy C:\\NOWHERE\\*.* C:\\COPY", "Invalid path\r\n", 4},
      {"xcopy C:\\WORK\\A.TXT C:\\X.TXT",
       "Does C:\\X.TXT specify a file name\r\nor directory name on the target\r\n"
       "(F = file, D = directory)?F\r\nReading source file(s)...\r\nC:\\WORK\\A.TXT\r\n"
       "        1 File(s) copied\r\n",
       0, "f"},
      {"xcopy C:\\WORK\\A.TXT C:\\NEWDIR",
       "Does C:\\NEWDIR specify a file name\r\nor directory name on the target\r\n"
       "(F = file, D = directory)?D\r\nReading source file(s)...\r\nC:\\WORK\\A.TXT\r\n"
       "        1 File(s) copied\r\n",
       0, "d"},
      {"xcopy C:\\WORK\\A.TXT C:\\WORK",
       "Reading source file(s)...\r\nFile cannot be copied onto itself\r\n"
       "        0 File(s) copied\r\n",
       4},
      {"xcopy C:\\WORK\\A.TXT C:\\COPY\\ /-y",
       "Reading source file(s)...\r\nOverwrite C:\\COPY\\A.TXT (Yes/No/All)?"
       "        0 File(s) copied\r\n",
       0, "n\r\n"},
      {"xcopy C:\\WORK\\*.TXT C:\\COPY\\",
       "Reading source file(s)...\r\nOverwrite C:\\COPY\\A.TXT (Yes/No/All)?C:\\WORK\\A.TXT\r\n"
       "C:\\WORK\\B.TXT\r\n        2 File(s) copied\r\n",
       0, "a\r\n", "/-Y"},
      {"xcopy C:\\WORK\\A.TXT C:\\COPY\\ /y",
       "Reading source file(s)...\r\nC:\\WORK\\A.TXT\r\n"
       "        1 File(s) copied\r\n",
       0, "", "/-Y"},
      {"xcopy C:\\WORK\\A.TXT C:\\COPY\\ /p",
       "Reading source file(s)...\r\nC:\\WORK\\A.TXT (Y/N)?N\r\n        0 File(s) copied\r\n", 0,
       "n"},
      // COPY and COPYCMD.
      {"copy C:\\WORK\\A.TXT C:\\X.TXT", "        1 file(s) copied\r\n", 0},
      {"copy C:\\WORK\\A.TXT C:\\X.TXT /-y",
       "Overwrite C:\\X.TXT (Yes/No/All)?        1 file(s) copied\r\n", 0, "y\r\n"},
      {"copy C:\\WORK\\A.TXT C:\\X.TXT",
       "Overwrite C:\\X.TXT (Yes/No/All)?        0 file(s) copied\r\n", 0, "n\r\n", "/-Y"},
      {"copy C:\\WORK\\A.TXT C:\\X.TXT /y", "        1 file(s) copied\r\n", 0, "", "/-Y"},
      // MOVE.
      {"move C:\\COPY\\A.TXT C:\\MOVED.TXT", "c:\\copy\\a.txt => c:\\moved.txt [ok]\r\n", 0},
      {"move C:\\COPY\\B.TXT,C:\\COPY\\NOTES.DOC C:\\NEWDIR",
       "c:\\copy\\b.txt => c:\\newdir\\b.txt [ok]\r\nc:\\copy\\notes.doc => c:\\newdir\\notes.doc "
       "[ok]\r\n",
       0},
      {"move C:\\NEWDIR\\*.* C:\\ONE.TXT", "Cannot move multiple files to a single file\r\n", 1},
      {"move C:\\COPY C:\\COPY\\SUB",
       "c:\\copy => c:\\copy\\sub\\copy [Cannot move a directory into itself]\r\n", 1},
      {"move C:\\NONE.TXT C:\\NEWDIR", "File not found - C:\\NONE.TXT\r\n", 1},
      {"move C:\\MOVED.TXT", "Required parameter missing\r\n", 1},
      {"move /q C:\\MOVED.TXT C:\\X", "Invalid switch - /Q\r\n", 1},
      {"move C:\\COPY C:\\RENAMED", "c:\\copy => c:\\renamed [ok]\r\n", 0},
      {"move C:\\MOVED.TXT C:\\X.TXT /-y",
       "Overwrite c:\\x.txt (Yes/No/All)?c:\\moved.txt => c:\\x.txt [ok]\r\n", 0, "y\r\n"},
      // DELTREE.
      {"deltree C:\\RENAMED",
       "Delete directory \"C:\\RENAMED\" and all its subdirectories? [yn] N\r\n", 0, "n"},
      {"deltree /y C:\\RENAMED", "Deleting C:\\RENAMED...\r\n", 0},
      {"deltree C:\\X.TXT", "Delete file \"C:\\X.TXT\"? [yn] Y\r\nDeleting C:\\X.TXT...\r\n", 0,
       "y"},
      {"deltree /y C:\\NEWDIR\\*.*",
       "Deleting C:\\NEWDIR\\A.TXT...\r\nDeleting C:\\NEWDIR\\B.TXT...\r\n"
       "Deleting C:\\NEWDIR\\NOTES.DOC...\r\n",
       0},
      {"deltree /y C:\\NOTHERE", "", 0},
      {"deltree", "Required parameter missing\r\n", 1},
      {"deltree /x C:\\NEWDIR", "Invalid switch - /X\r\n", 1},
      {"deltree /y C:\\", "Access denied - C:\\\r\n", 1},
  });
  EXPECT_FALSE(Exists("c/RENAMED"));
  // The wildcard named only what was inside NEWDIR, so the folder itself stays.
  EXPECT_TRUE(Exists("c/NEWDIR"));
  // The source tree must outlive the refused "deltree /y C:\" and the refused cyclic copy.
  EXPECT_TRUE(Exists("c/WORK/SUB/DEEP"));
}

}  // namespace
}  // namespace command_test
