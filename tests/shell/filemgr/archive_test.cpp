// Archives as folders: the listings read (and crafted ones refused), the
// sample HELLO.ZIP listed, a member shown and a program member run, Alt-X,
// and an ARJ archive made by Debian's arj.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/dos/dirs.h"
#include "host/dos/path.h"
#include "launcher/installation.h"
#include "shell/filemgr/archive/archive_listing.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/run/run_entry.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

// Two ways of testing are used: plain tests hand listing text straight to the parsers, and the
// fixture tests drive the whole file manager with scripted keys over a sandbox folder that stands
// for drive C:. Each fixture test puts its files in place, builds a Script and passes it to Run,
// whose result tells whether the keys ran out, Esc left the manager or a command was handed off.
// The test then checks the screen, the command left in menu::shell and the files on disk. Disk
// checks use host paths below the sandbox root, so TAMBRIL/SAMPLES is C:\TAMBRIL\SAMPLES.
TEST(ArchiveListing, OnlyWholeValidDosNamesAreTaken) {
  // Two of the seven lines survive. README.TXT is kept without its carriage return, while a member
  // in a folder, a wildcard, control bytes and a name longer than 8.3 are dropped whole, not
  // shortened to fit.
  MemberListing zip = ParseZipListing(
      "HELLO.BAT\nGAMES/GOLF.EXE\n..\\*.*\nREADME.TXT\r\nTOOLONGNAME.TEXT\n\x01\x02garbage\n*.*\n");
  EXPECT_EQ(zip.names, (std::vector<std::string>{"HELLO.BAT", "README.TXT"}));
  std::string many;
  // F0.DAT to F299.DAT are 300 valid, distinct names, so only the limit can make the list shorter.
  for (int k = 0; k < 300; ++k) many += "F" + std::to_string(k) + ".DAT\n";
  EXPECT_EQ(ParseZipListing(many).names.size(), kMaxMembers);
  EXPECT_TRUE(ParseZipListing("").names.empty());
}

TEST(ArchiveListing, ArjNamesStandBetweenTheDashes) {
  const char* head =
      "Processing archive: C:\\GAMES.ARJ\nArchive created: 96-03-05 13:05:00\n"
      "Filename       Original Compressed Ratio DateTime modified Attributes\n"
      "------------ ---------- ---------- ----- ----------------- ----------\n";
  // The ..\x row is skipped without ending the list, so MAP.DAT after it is still taken. The
  // closing dashes and the totals line give no name.
  std::string three = std::string(head) +
                      "GOLF.EXE          100         80 0.800 96-03-05 13:05:00 A---\n"
                      "README.TXT         10         10 1.000 96-03-05 13:05:00 A---\n"
                      "..\\x               1          1 1.000 96-03-05 13:05:00 A---\n"
                      "MAP.DAT             5          5 1.000 96-03-05 13:05:00 A---\n"
                      "------------ ---------- ---------- ----- \n"
                      "     3 files        115         95 0.826\n";
  EXPECT_EQ(ParseArjListing(three).names,
            (std::vector<std::string>{"GOLF.EXE", "README.TXT", "MAP.DAT"}));
  // Fewer than two lines after the dashes: nothing, and no wrap.
  EXPECT_TRUE(ParseArjListing(std::string(head)).names.empty());
  // A last row cut off after its size, with no newline and no closing dashes, still gives its
  // name.
  EXPECT_EQ(ParseArjListing(std::string(head) + "GOLF.EXE          100").names.size(), 1u);
  EXPECT_TRUE(ParseArjListing("garbage\x01\x02\n").names.empty());
  // A proper header and a GOLF.EXE row follow the banner, so the empty list comes from the banner
  // and not from a lack of rows.
  MemberListing secured = ParseArjListing(
      std::string("Archive is ARJ-SECURED (security envelope)\n") + head + "GOLF.EXE 1 1\n");
  EXPECT_TRUE(secured.secured);
  EXPECT_TRUE(secured.names.empty());
}

class Archives : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    // The samples must be on disk before Open, since the tests count Downs in the folder this call
    // fills.
    launcher::InstallSampleMenu("C:\\TAMBRIL");
    Open("C:\\TAMBRIL\\SAMPLES\\");
  }
  // The sample folder: "..", HELLO.ZIP, SHOWDIR.BAT; HELLO.ZIP is one Down.
  harness::Script OpenHello() {
    harness::Script s;
    s.Key(tui::kKeyDown).Key(tui::kKeyEnter);
    return s;
  }
  bool WorkDirGone() const { return !sb_.Exists("TAMBRIL/$$$$"); }
};

TEST_F(Archives, HelloZipListsItsMembersByExtension) {
  ASSERT_EQ(Run(OpenHello()), kScriptEnded);
  // Both names share the base HELLO, so BAT before TXT shows the extension order. Text takes
  // column, row and width.
  EXPECT_EQ(harness::Text(34, 6, 9), "HELLO.BAT") << harness::Dump();
  // The high digit of a text attribute is the background and the low one the foreground: 0x4F is
  // white on red, for the row the next Enter acts on, and 0x30 is black on cyan.
  EXPECT_EQ(harness::Attr(34, 6), 0x4F);
  EXPECT_EQ(harness::Text(34, 7, 9), "HELLO.TXT");
  EXPECT_EQ(harness::Attr(34, 7), 0x30);
  EXPECT_NE(harness::Row(5).find(" HELLO.ZIP "), std::string::npos);
  EXPECT_EQ(harness::Text(5, 25, 31), "Sort: [Name  Extension]    View");
}

TEST_F(Archives, AProgramMemberRunsOutOfTheArchive) {
  harness::Script s = OpenHello();
  s.Key(tui::kKeyEnter);
  EXPECT_EQ(Run(s), kHandOff);
  EXPECT_EQ(menu::shell.runKind, "RUNZIP");
  EXPECT_EQ(menu::shell.runName, "HELLO");
  EXPECT_EQ(menu::shell.command, "runzip HELLO HELLO");
  EXPECT_EQ(menu::shell.runDir, "C:\\TAMBRIL\\SAMPLES");
  // The current directory is the pane's again, the work directory gone.
  EXPECT_EQ(dos::CurrentPath(), "C:\\TAMBRIL\\SAMPLES");
  EXPECT_TRUE(WorkDirGone());
  // The shell's run of it: unpacked for the run, packed back afterwards.
  menu::RunEntry();
  EXPECT_TRUE(menu::shell.leaveLoop);
  EXPECT_TRUE(sb_.Exists("TAMBRIL/SAMPLES/HELLO/HELLO.BAT"));
  menu::RepackIfNeeded();
  EXPECT_FALSE(sb_.Exists("TAMBRIL/SAMPLES/HELLO/HELLO.BAT"));
  // A ZIP without members is only a 22-byte end record, so this size shows that the repack did not
  // leave an empty archive.
  EXPECT_GT(fs::file_size(sb_.Host("TAMBRIL/SAMPLES/HELLO.ZIP")), 100u);
}

// A folder HELLO beside HELLO.ZIP would be packed into the archive after
// the run: the run is refused.
TEST_F(Archives, ARunIntoAFolderThatStandsThereIsRefused) {
  Dir("TAMBRIL/SAMPLES/HELLO");
  sb_.Write("TAMBRIL/SAMPLES/HELLO/MINE.TXT", "mine");
  harness::Script s;
  // The HELLO folder sorts ahead of HELLO.ZIP, so the archive is two Downs away here and OpenHello
  // would open the folder instead.
  s.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyEnter).Key(tui::kKeyEnter);
  ASSERT_EQ(Run(s), kScriptEnded);
  EXPECT_NE(harness::Dump().find("Directory HELLO Already Exists"), std::string::npos)
      << harness::Dump();
  EXPECT_EQ(menu::shell.runKind, "0");
}

// An empty folder left by an earlier run holds nothing to pack: the run goes.
TEST_F(Archives, AnEmptyFolderFromAnEarlierRunDoesNotStopTheNext) {
  Dir("TAMBRIL/SAMPLES/HELLO");
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyEnter).Key(tui::kKeyEnter);
  EXPECT_EQ(Run(s), kHandOff) << harness::Dump();
  EXPECT_EQ(menu::shell.runKind, "RUNZIP");
}

std::string viewedText;
std::string viewedName;

TEST_F(Archives, AnotherMemberIsShownAndDeletedAgain) {
  // The file has to be read inside the callback: the extracted copy is deleted once the viewer
  // returns. ResolvePath turns the DOS path into the host path that ifstream needs.
  menu::shellParts.viewDocument = [](const std::string& path, const std::string& name) {
    std::vector<std::string> lines;
    std::string text;
    std::string host;
    dos::ResolvePath(path, host, true);
    std::ifstream in(host);
    std::getline(in, viewedText);
    viewedName = name;
  };
  harness::Script s = OpenHello();
  s.Key(tui::kKeyDown).Key(tui::kKeyEnter);
  ASSERT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(viewedName, "HELLO.TXT");
  EXPECT_NE(viewedText.find("HELLO.TXT came out of HELLO.ZIP"), std::string::npos) << viewedText;
  EXPECT_FALSE(sb_.Exists("TAMBRIL/$$$$/HELLO.TXT"));
  EXPECT_EQ(harness::Text(34, 6, 9), "HELLO.BAT");  // the list stays open
}

TEST_F(Archives, AltXExtractsAfterTheQuestion) {
  harness::Script ask;
  // The script stops at the question, so that the screen still shows it.
  ask.Key(tui::kKeyDown).Key(tui::kKeyAltX);
  ASSERT_EQ(Run(ask), kScriptEnded);
  EXPECT_NE(harness::Dump().find("Extract the files from HELLO.ZIP?"), std::string::npos);
  harness::Script no;
  no.Key(tui::kKeyDown).Key(tui::kKeyAltX).Keys("n").Key(tui::kKeyEsc);
  EXPECT_EQ(Run(no), kLeftWithEsc);
  EXPECT_FALSE(sb_.Exists("TAMBRIL/SAMPLES/HELLO.TXT"));
  harness::Script marked;  // nothing while files are marked
  // Ins marks SHOWDIR.BAT, then Up returns to HELLO.ZIP. One Esc is enough to leave, so no
  // question was waiting for an answer.
  marked.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyIns).Key(tui::kKeyUp);
  marked.Key(tui::kKeyAltX).Key(tui::kKeyEsc);
  EXPECT_EQ(Run(marked), kLeftWithEsc);
  EXPECT_FALSE(sb_.Exists("TAMBRIL/SAMPLES/HELLO.TXT"));
  // This script comes last because it leaves HELLO.TXT and HELLO.BAT in the folder, where the
  // checks above expect no HELLO.TXT.
  harness::Script yes;
  yes.Key(tui::kKeyDown).Key(tui::kKeyAltX).Keys("y").Key(tui::kKeyEsc);
  EXPECT_EQ(Run(yes), kLeftWithEsc);
  EXPECT_TRUE(sb_.Exists("TAMBRIL/SAMPLES/HELLO.TXT"));
  EXPECT_TRUE(sb_.Exists("TAMBRIL/SAMPLES/HELLO.BAT"));
}

TEST_F(Archives, AnArjArchiveListsAndExtracts) {
  Dir("ARJ");
  File("ARJ/SRC/GOLF.EXE", "golf");
  File("ARJ/SRC/COURSE.DAT", "course");
  // Running arj inside SRC stores bare names without a folder, and ../ puts the archive into
  // C:\ARJ.
  std::string cmd =
      "cd '" + sb_.Host("ARJ/SRC") + "' && arj a -y ../GAMES.ARJ GOLF.EXE COURSE.DAT >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // With SRC gone, GAMES.ARJ is the first entry below "..", which is where one Down lands.
  fs::remove_all(sb_.Host("ARJ/SRC"));
  Open("C:\\ARJ\\");
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyEnter);
  ASSERT_EQ(Run(s), kScriptEnded);
  // GOLF.EXE was named first on the arj command line, yet DAT sorts before EXE.
  EXPECT_EQ(harness::Text(34, 6, 10), "COURSE.DAT") << harness::Dump();
  EXPECT_EQ(harness::Text(34, 7, 8), "GOLF.EXE");
  harness::Script x;
  x.Key(tui::kKeyDown).Key(tui::kKeyAltX).Keys("y").Key(tui::kKeyEsc);
  EXPECT_EQ(Run(x), kLeftWithEsc);
  EXPECT_EQ(sb_.Read("ARJ/GOLF.EXE"), "golf");
  EXPECT_EQ(sb_.Read("ARJ/COURSE.DAT"), "course");
}

// An archive with ARJ's security envelope flag: its message, and no list.
TEST_F(Archives, ASecuredArjShowsItsMessage) {
  File("ARJ/SRC/GOLF.EXE", "golf");
  std::string cmd = "cd '" + sb_.Host("ARJ/SRC") + "' && arj a -y ../SAFE.ARJ GOLF.EXE >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  fs::remove_all(sb_.Host("ARJ/SRC"));
  // The main header's flags byte gets the secured bit; its CRC is made anew.
  std::string py = "import zlib,struct; p='" + sb_.Host("ARJ/SAFE.ARJ") +
                   "'; d=bytearray(open(p,'rb').read()); n=struct.unpack('<H',d[2:4])[0]; "
                   "d[8]|=0x40; d[4+n:8+n]=struct.pack('<I',zlib.crc32(bytes(d[4:4+n]))); "
                   "open(p,'wb').write(d)";
  // Bytes 2 and 3 hold the header size n, low byte first. The header starts at byte 4, so its
  // flags are at byte 8 and its CRC fills the four bytes from 4+n. Without the new CRC the header
  // would count as damaged. The script uses only single quotes because the shell wraps it in
  // double ones.
  ASSERT_EQ(std::system(("python3 -c \"" + py + "\"").c_str()), 0);
  Open("C:\\ARJ\\");
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyEnter);
  ASSERT_EQ(Run(s), kScriptEnded);
  EXPECT_NE(harness::Dump().find("ERROR...Possible Security File"), std::string::npos)
      << harness::Dump();
  EXPECT_EQ(menu::shell.runKind, "0");
}

// A crafted ZIP (members named ..\*.* and ../evil), an empty one and a file
// of garbage change nothing on disk, listed or extracted.
TEST_F(Archives, CraftedArchivesChangeNothing) {
  Dir("BAD");
  // The four backslashes become two in the C++ string and one after the shell's double quotes.
  // Python keeps that one before the star, so the member is named ..\*.*.
  std::string py = "import zipfile; z = zipfile.ZipFile('" + sb_.Host("BAD/EVIL.ZIP") +
                   "', 'w'); z.writestr('..\\\\*.*', 'x'); z.writestr('../evil.txt', 'x'); "
                   "z.writestr('ok/../../evil2.txt', 'x'); z.close(); "
                   "zipfile.ZipFile('" +
                   sb_.Host("BAD/EMPTY.ZIP") + "', 'w').close()";
  ASSERT_EQ(std::system(("python3 -c \"" + py + "\"").c_str()), 0);
  // The first four bytes are a real ZIP member signature, but no valid header follows them.
  sb_.Write("BAD/JUNK.ZIP", std::string("PK\x03\x04 not really a zip at all"));
  Open("C:\\BAD\\");
  // The settings are written before the first snapshot, so that they do not show up later as a new
  // file.
  menu::WriteSettings();
  sb_.Write("TAMBRIL/TAMBRIL.INF", "");  // else the file manager's first entry writes it
  // Called before and after the runs, this lists every path below the sandbox root, so a file that
  // lands outside BAD is noticed too. Sorting is needed because directory iteration has no fixed
  // order.
  auto before = [&] {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(sb_.Root())) all.push_back(e.path());
    std::sort(all.begin(), all.end());
    return all;
  };
  std::vector<std::string> start = before();
  for (int k = 1; k <= 3; ++k) {
    harness::Script s;
    // Below ".." the order is EMPTY.ZIP, EVIL.ZIP, JUNK.ZIP, so k Downs reach the k-th archive.
    for (int d = 0; d < k; ++d) s.Key(tui::kKeyDown);
    s.Key(tui::kKeyEnter).Key(tui::kKeyEnter).Key(tui::kKeyEsc);  // list, Enter, leave the list
    s.Key(tui::kKeyAltX).Keys("y").Key(tui::kKeyEsc);
    EXPECT_EQ(Run(s), kLeftWithEsc) << k << harness::Dump();
  }
  std::vector<std::string> after = before();
  EXPECT_EQ(after, start);
  // From C:\BAD, ../evil.txt would land in the sandbox root.
  EXPECT_FALSE(sb_.Exists("evil.txt"));
}

}  // namespace
}  // namespace filemgr
