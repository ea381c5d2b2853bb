// Archived entries in the editing commands: Alt-D and Alt-C of the remove
// dialog, and a program directory made into an archived entry, with real
// archives and the system's own archivers.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "shell/edit/archive_guard.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/run/run_entry.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/edit/edit_fixture.h"
#include "tui/tui.h"

namespace edit_test {
namespace {

namespace fs = std::filesystem;
using harness::Script;
using Lines = std::vector<std::string>;

// Runs a fixed host command line of the test's own (Info-ZIP's zip).
void Host(const std::string& line) {
  // The output is read only to be dropped: without a reader the tool could block on a full pipe or
  // be ended by writing to a closed one.
  FILE* pipe = popen((line + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return;
  char buffer[512];
  while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
  }
  pclose(pipe);
}

// Low byte first, as ZIP stores its numbers. Put32 sends the low half first, so 0x04034b50 comes
// out as the bytes 50 4B 03 04, which begin with "PK".
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// A ZIP archive whose one member says it unpacks to `size` bytes: more than
// any drive of this system has free.
std::string ZipClaiming(const std::string& name, uint32_t size) {
  const std::string data = "\x03\x00";  // an empty deflate stream
  // The local and the central header share their middle fields, so one lambda builds both. The
  // central one adds a version in front and, at the end, fields whose last is the local header's
  // offset: 0, as the member starts the file.
  auto header = [&](bool central) {
    std::string h;
    Put32(h, central ? 0x02014b50 : 0x04034b50);
    if (central) Put16(h, 20);
    Put16(h, 20);
    Put16(h, 0);
    Put16(h, 8);
    Put16(h, 0);
    // A packed DOS date: year 0 (1980), month 1 shifted left by 5 is 32, plus day 1 gives 33, or
    // 0x21.
    Put16(h, 0x21);
    Put32(h, 0);
    Put32(h, static_cast<uint32_t>(data.size()));
    // Only the unpacked size is made up. The packed size above it is that of the real data.
    Put32(h, size);
    Put16(h, static_cast<uint16_t>(name.size()));
    Put16(h, 0);
    if (central) {
      Put16(h, 0);
      Put16(h, 0);
      Put16(h, 0);
      Put32(h, 0);
      Put32(h, 0);
    }
    return h + name;
  };
  std::string local = header(false) + data;
  std::string central = header(true);
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  Put16(end, 1);
  Put16(end, 1);
  Put32(end, static_cast<uint32_t>(central.size()));
  // The central directory follows the local part directly, so the length of that part is its
  // offset.
  Put32(end, static_cast<uint32_t>(local.size()));
  Put16(end, 0);
  return local + central + end;
}

// The keys that fill in an entry dialog: Enter moves to the next field and F2 accepts. The
// description is never typed, so a saved entry ends with a line holding a single space.
Script Form(const std::string& title, const std::string& dir, const std::string& command) {
  Script s;
  s.Keys(title).Key(tui::kKeyEnter).Keys(dir).Key(tui::kKeyEnter).Keys(command);
  s.Key(tui::kKeyF2);
  return s;
}

// SetUp only lays out files. A test prepares its archive first and then calls StartWithGolf, which
// loads a menu whose group A has one archived entry.
class ArchivedEntries : public EditTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"pkzip", "pkunzip"}) {
      if (!fs::exists(harness::ProgramPath(tool))) GTEST_SKIP() << tool << " is not built";
    }
    sb_.Write("src/GOLF.BAT", "@ECHO golf\r\n");
    sb_.Write("src/DATA/LEVEL.DAT", "level one\r\n");
    sb_.MakeDir("GAMES");
  }
  // GAMES\GOLF.ZIP from the files of src, stored or deflated.
  void MakeGolfZip(bool stored = false) {
    // With -0 the members are stored uncompressed, so their text can be found and changed inside
    // the archive.
    Host("cd '" + sb_.Host("src") + "' && zip -qr" + (stored ? "0" : "") + " '" +
         sb_.Host("GAMES/GOLF.ZIP") + "' .");
    ASSERT_TRUE(sb_.Exists("GAMES/GOLF.ZIP"));
  }
  void StartWithGolf(const std::string& command = "RUNZIP GOLF GOLF.BAT") {
    Start(MenuText({{"[A] Games", "Golf", " C:\\GAMES", " " + command, " "}}), 1, 1);
  }
};

TEST_F(ArchivedEntries, AltCLeavesTheFolderAndDeletesTheArchive) {
  MakeGolfZip();
  StartWithGolf();
  ASSERT_TRUE(Dispatch(menu::kCmdRemove, Script().Keys("y").Key(tui::kKeyAltC)));
  // Removing the group's only entry also turns its title from Games back to GROUP A.
  EXPECT_EQ(Section('A'), Lines{"[A] GROUP A"});
  EXPECT_FALSE(sb_.Exists("GAMES/GOLF.ZIP"));
  EXPECT_EQ(sb_.Read("GAMES/GOLF/GOLF.BAT"), "@ECHO golf\r\n");
  EXPECT_EQ(sb_.Read("GAMES/GOLF/DATA/LEVEL.DAT"), "level one\r\n");
  // "0" means that no archive waits to be packed. Any other kind here would let the next menu step
  // pack the folder that was just converted.
  EXPECT_EQ(menu::shell.runKind, "0");
  EXPECT_EQ(dos::CurrentPath(), "C:\\TAMBRIL");
}

TEST_F(ArchivedEntries, TheArchiveDialog) {
  MakeGolfZip();
  StartWithGolf();
  // The script stops after the y, which leaves the dialog on the screen for the checks below.
  EXPECT_FALSE(Dispatch(menu::kCmdRemove, Script().Keys("y")));
  EXPECT_TRUE(ScreenHas("Make sure you have a backup of GOLF.ZIP"));
  EXPECT_EQ(harness::Text(23, 12, 28), "[D]elete GOLF.ZIP From Drive");
  EXPECT_EQ(harness::Text(23, 14, 31), "[C]onvert GOLF.ZIP To Directory");
  // The texts start at column 23 with the bracket, so column 24 is the hot key D. The archive name
  // begins at column 32 after "[D]elete " and at 33 after the longer "[C]onvert ".
  EXPECT_EQ(harness::Attr(24, 12), tui::MakeAttr(4, 3));
  EXPECT_EQ(harness::Attr(32, 12), tui::MakeAttr(11, 3));
  EXPECT_EQ(harness::Attr(33, 14), tui::MakeAttr(11, 3));
  EXPECT_EQ(harness::Text(11, 16, 14), " ESC = Cancel ");

  // Esc keeps the archive; Alt-D (or a click on it) deletes it.
  StartWithGolf();
  ASSERT_TRUE(Dispatch(menu::kCmdRemove, Script().Keys("y").Key(tui::kKeyEsc)));
  EXPECT_TRUE(sb_.Exists("GAMES/GOLF.ZIP"));
  StartWithGolf();
  // Column 25 is the closing bracket of "[D]elete", so the click lands on the text of the choice
  // and not just on its hot key.
  ASSERT_TRUE(Dispatch(menu::kCmdRemove, Script().Keys("y").Click(25, 12)));
  EXPECT_FALSE(sb_.Exists("GAMES/GOLF.ZIP"));
  EXPECT_FALSE(sb_.Exists("GAMES/GOLF"));
}

TEST_F(ArchivedEntries, AltCKeepsTheArchiveWhenItCannotBeUnpackedWhole) {
  enum Damage { kNoArchive, kTooBig, kDamagedData };
  const struct {
    const char* what;
    Damage damage;
    const char* message;
  } cases[] = {
      {"not an archive", kNoArchive, "ERROR...Possible Bad File"},
      {"too big for the drive", kTooBig, "Not Enough Disk Space To Convert GOLF.ZIP"},
      // A member's data is damaged and the folder was there already with a
      // file of its own: PKUNZIP's exit code tells the damage.
      {"damaged data in a folder that holds a file", kDamagedData, "ERROR...Possible Bad File"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty GAMES, so neither an archive nor an unpacked folder is left
    // over from the case before.
    fs::remove_all(sb_.Host("GAMES"));
    sb_.MakeDir("GAMES");
    if (c.damage == kNoArchive) sb_.Write("GAMES/GOLF.ZIP", "PK damaged");
    // 3000000000 still fits the unsigned 32-bit field, but is above 2147483647, so code that held
    // it in a signed 32-bit number would see a negative size and find room for it.
    if (c.damage == kTooBig) sb_.Write("GAMES/GOLF.ZIP", ZipClaiming("BIG.DAT", 3000000000u));
    if (c.damage == kDamagedData) {
      MakeGolfZip(true);
      std::string zip = sb_.Read("GAMES/GOLF.ZIP");
      size_t at = zip.find("level one");
      ASSERT_NE(at, std::string::npos);
      // One letter is swapped for another, so all sizes and offsets still hold and only the
      // member's checksum gives the damage away. The search can't hit the member name, which is in
      // capitals.
      zip[at] = 'L';
      sb_.Write("GAMES/GOLF.ZIP", zip);
      sb_.Write("GAMES/GOLF/MINE.TXT", "mine");
    }
    std::string archive = sb_.Read("GAMES/GOLF.ZIP");
    StartWithGolf();
    EXPECT_FALSE(Dispatch(menu::kCmdRemove, Script().Keys("y").Key(tui::kKeyAltC))) << c.what;
    EXPECT_TRUE(ScreenHas(c.message)) << c.what << "\n" << harness::Dump();
    // The archive must be the same byte for byte, not merely still there.
    EXPECT_EQ(sb_.Read("GAMES/GOLF.ZIP"), archive) << c.what;
  }
  // This relies on the damaged data case being the last: a case added after it would clear GAMES
  // and this file with it.
  EXPECT_EQ(sb_.Read("GAMES/GOLF/MINE.TXT"), "mine");
}

// A command of a hand-edited menu file that would name every archive of the
// folder: the remove offers no archive to delete, and a run is refused.
TEST_F(ArchivedEntries, AWildcardArchiveNameNamesNoArchive) {
  MakeGolfZip();
  // With a second archive in the folder, a * taken as a pattern would match more than the entry's
  // own file.
  sb_.Write("GAMES/OTHER.ZIP", sb_.Read("GAMES/GOLF.ZIP"));
  StartWithGolf("RUNZIP *>X GOLF.BAT");
  // With no keys to read, the first wait for one throws ScriptEnded, and the message stays on the
  // screen.
  harness::Feed(Script());
  try {
    menu::RunEntry();
  } catch (const harness::ScriptEnded&) {
  }
  EXPECT_TRUE(ScreenHas("Archive Name \"*>X\" Is Not A DOS File Name")) << harness::Dump();
  EXPECT_FALSE(menu::shell.leaveLoop);
  // Put into a command line unchecked, the > would send the output to a file named X.
  EXPECT_FALSE(sb_.Exists("GAMES/X"));

  // The remove asks nothing about an archive (the Alt-D typed after it is
  // never read).
  StartWithGolf("RUNZIP * GOLF.BAT");
  EXPECT_TRUE(Dispatch(menu::kCmdRemove, Script().Keys("y").Key(tui::kKeyAltD)));
  EXPECT_EQ(Section('A'), Lines{"[A] GROUP A"});
  EXPECT_TRUE(sb_.Exists("GAMES/GOLF.ZIP"));
  EXPECT_TRUE(sb_.Exists("GAMES/OTHER.ZIP"));
}

TEST_F(ArchivedEntries, ADirectoryMadeIntoAnArchivedEntryIsPackedAndRuns) {
  sb_.Write("GAMES/PUTT/PUTT.BAT", "@ECHO putt\r\n");
  sb_.Write("GAMES/PUTT/HOLES.DAT", "18\r\n");
  Start(MenuText({{"[A] Games"}}), 1);
  ASSERT_TRUE(Dispatch(menu::kCmdArchiveDir, Form("Putt", "C:\\GAMES", "runzip putt putt.bat")));
  // The menu keeps the command as it was typed, while the run state below holds the kind and the
  // name in capitals.
  EXPECT_EQ(Section('A'), (Lines{"[A] Games", "Putt", " C:\\GAMES", " runzip putt putt.bat", " "}));
  EXPECT_EQ(menu::shell.commandCode, menu::kCmdArchiveDir);
  // The dialog packs nothing itself. It leaves the kind, name and directory in the shell state,
  // and RepackIfNeeded does the work from them.
  EXPECT_EQ(menu::shell.runKind, "RUNZIP");
  EXPECT_EQ(menu::shell.runName, "PUTT");
  EXPECT_EQ(menu::shell.runDir, "C:\\GAMES");
  // The next menu step packs it.
  menu::RepackIfNeeded();
  EXPECT_TRUE(sb_.Exists("GAMES/PUTT.ZIP"));
  EXPECT_FALSE(sb_.Exists("GAMES/PUTT/PUTT.BAT"));
  // And the entry runs from the archive.
  ASSERT_EQ(menu::LoadGroup(), 0);
  menu::shell.entryNo = 1;
  menu::shell.commandCode = 0;
  menu::RunEntry();
  EXPECT_TRUE(menu::shell.leaveLoop);
  // RunEntry unpacks the archive but does not start the program: it leaves the command, without
  // RUNZIP and the archive name, for whoever runs it after the loop.
  EXPECT_EQ(sb_.Read("GAMES/PUTT/PUTT.BAT"), "@ECHO putt\r\n");
  EXPECT_EQ(menu::shell.command, "putt.bat");
}

TEST_F(ArchivedEntries, DirectoriesThatAreNotMadeIntoArchives) {
  sb_.Write("GAMES/PUTT/PUTT.BAT", "@ECHO putt\r\n");
  // The programs named in the later cases do exist, so those cases are refused for their directory
  // and not for a missing file.
  sb_.Write("TAMBRIL/$$$$/X.BAT", "rem\r\n");
  sb_.Write("USERS/ME/NOTES.TXT", "mine");
  sb_.Write("USERS/GO.BAT", "rem\r\n");
  const char* home = std::getenv("HOME");
  // HOME is copied before setenv, which may invalidate the pointer getenv returned.
  std::string savedHome = home != nullptr ? home : "";
  // The home lies one level below C:\USERS, so the check has to notice a home inside the directory
  // and not only the directory itself.
  setenv("HOME", sb_.Host("USERS/ME").c_str(), 1);
  const struct {
    const char* dir;
    const char* command;
    const char* message;
  } cases[] = {
      {"C:\\GAMES", "PUTT.BAT", "Need to include RUNZIP or RUNARJ in command field"},
      {"C:\\GAMES", "RUNZIP NOPE PUTT.BAT", "Directory C:\\GAMES\\NOPE Not Found"},
      {"C:\\GAMES", "RUNZIP PUTT GOLF.BAT", "File GOLF.BAT Not Found"},
      {"C:\\", "RUNZIP TAMBRIL TAMBRILM.EXE", "Can Not Archive C:\\TAMBRIL: It Holds TAMBRIL"},
      {"C:\\TAMBRIL", "RUNZIP $$$$ X.BAT", "Can Not Archive TAMBRIL's Work Directory"},
      {"C:\\", "RUNZIP USERS GO.BAT", "Can Not Archive C:\\USERS: It Holds Your Home"},
  };
  for (const auto& c : cases) {
    Start(MenuText({{"[A] Games"}}), 1);
    EXPECT_FALSE(Dispatch(menu::kCmdArchiveDir, Form("Putt", c.dir, c.command))) << c.command;
    EXPECT_TRUE(ScreenHas(c.message)) << c.command << "\n" << harness::Dump();
    EXPECT_EQ(Section('A'), Lines{"[A] Games"}) << c.command;
  }
  // The dialog comes back after the message; Esc leaves it.
  Start(MenuText({{"[A] Games"}}), 1);
  // The x dismisses the message about the missing RUNZIP, and Esc then leaves the dialog that has
  // come back.
  ASSERT_TRUE(Dispatch(menu::kCmdArchiveDir,
                       Form("Putt", "C:\\GAMES", "PUTT.BAT").Keys("x").Key(tui::kKeyEsc)));
  EXPECT_EQ(menu::shell.commandCode, 0);
  EXPECT_EQ(menu::shell.runKind, "0");
  EXPECT_TRUE(sb_.Exists("GAMES/PUTT/PUTT.BAT"));
  setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(ArchivedEntries, AnArchiveFolderThatCannotBeWrittenIsRefused) {
  sb_.Write("RO/PUTT/PUTT.BAT", "@ECHO putt\r\n");
  chmod(sb_.Host("RO").c_str(), 0555);
  // D: is mapped to the read-only folder itself, so an archive of D:\PUTT would have to be written
  // in D:\, where nothing can be created.
  setenv("TAMBRIL_DRIVES", ("C=" + sb_.Root() + ";D=" + sb_.Host("RO")).c_str(), 1);
  dos::ReloadDrives();
  EXPECT_EQ(edit::ArchiveFolderRefusal("D:\\", "D:\\PUTT", "C:\\TAMBRIL"),
            "Can Not Write An Archive In D:\\");
  EXPECT_EQ(edit::ArchiveFolderRefusal("C:\\GAMES", "C:\\", "C:\\TAMBRIL"),
            "Can Not Archive The Root Directory C:\\");
  // Write permission comes back so that the sandbox can delete the folder's contents; its
  // destructor ignores errors and would leave them behind silently.
  chmod(sb_.Host("RO").c_str(), 0755);
}

}  // namespace
}  // namespace edit_test
