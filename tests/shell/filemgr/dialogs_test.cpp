// The dialogs the file operations share: the line editor with its history,
// the Yes/No/All question, the directory error and the write probe's
// messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/colours.h"
#include "host/dos/drive/drives.h"
#include "shell/filemgr/dialogs/ask_yes_no_all.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/menu/menu_file/text_file.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

// Calls the dialogs directly, without running the file manager, and checks what they return, show
// and leave on the disk. Edit feeds a key script and then runs the line editor on it. When a
// dialog wants a key and the script is used up, the harness throws ScriptEnded; MessageOf catches
// that and returns the screen as it stood. Input fed earlier must therefore be spent before
// MessageOf is called, or the dialog would take it as its answer.
class Dialogs : public FileManagerTest {
 protected:
  EditResult Edit(const harness::Script& s, const std::string& initial, int width = 10,
                  CommandHistory* history = nullptr) {
    harness::Feed(s);
    return EditLine(initial, 13, 23, width, base::kWhite, base::kBlack, history);
  }
  // The message on the screen while it waits for its key.
  std::string MessageOf(const std::function<void()>& show) {
    try {
      show();
    } catch (const harness::ScriptEnded&) {
      return harness::Dump();
    }
    // Reached when show returned without waiting for a key, so there is no message to give back.
    return "";
  }
};

TEST_F(Dialogs, TheFirstKeyReplacesAndTheKeysEdit) {
  harness::Script s;
  // Traced: a replaces the whole old text, b gives "ab", Home and X give "Xab", End and Backspace
  // give "Xa", and c makes "Xac".
  s.Keys("ab").Key(tui::kKeyHome).Keys("X").Key(tui::kKeyEnd).Key(tui::kKeyBackspace).Keys("c\r");
  EditResult r = Edit(s, "C:\\OLD");
  EXPECT_EQ(r.text, "Xac");  // the case typed is kept
  EXPECT_EQ(r.key, tui::kKeyEnter);

  harness::Script keep;
  // A cursor key first keeps the text. Left steps onto the last T, Del removes it, and the typing
  // goes on at the end.
  keep.Key(tui::kKeyLeft).Key(tui::kKeyDel).Keys(" x\r");
  EXPECT_EQ(Edit(keep, "NEW.TXT").text, "NEW.TX x");

  harness::Script full;
  full.Keys("abcdefghijkl\r");
  // A width of 5 holds 4 characters; the other letters are dropped, and Enter still ends the edit.
  EXPECT_EQ(Edit(full, "", 5).text, "abcd");  // the field never grows past its width

  harness::Script empty;
  empty.Keys("\r").Keys("z\r");  // Enter on an empty text is ignored
  EXPECT_EQ(Edit(empty, "").text, "z");

  harness::Script right;
  right.Click(5, 5, 2);
  EXPECT_EQ(Edit(right, "KEEP").key, tui::kKeyEsc);
}

TEST_F(Dialogs, TheHistoryIsRecalledNewestFirstAndKeptInTheFile) {
  CommandHistory h = LoadHistory();
  // AddToHistory writes the file itself, as the lines are read back next with no call to save
  // them.
  for (const char* c : {"DIR", "CD \\UTIL", "A:"}) AddToHistory(h, c);
  std::vector<std::string> lines;
  ASSERT_EQ(menu::ReadTextLines("C:\\TAMBRIL\\TAMBRIL.KEY", 80, lines), 0);
  // The file has 15 lines even with three commands in it.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "A:");
  EXPECT_EQ(lines[2], "DIR");

  CommandHistory loaded = LoadHistory();
  harness::Script s;
  s.Key(tui::kKeyUp).Keys("\r");
  EXPECT_EQ(Edit(s, "", 50, &loaded).text, "A:");
  // Loaded afresh because the editor gets a pointer to the history and could change it; each edit
  // is to start from the same state.
  loaded = LoadHistory();
  harness::Script older;
  // Four times Up gives "A:", "CD \UTIL", "DIR" and "A:" again, so the unused lines of the 15 are
  // passed over.
  older.Key(tui::kKeyUp).Key(tui::kKeyUp).Key(tui::kKeyUp).Key(tui::kKeyUp).Keys("\r");
  EXPECT_EQ(Edit(older, "", 50, &loaded).text, "A:");  // past the oldest: round to the newest
  loaded = LoadHistory();
  harness::Script down;
  down.Key(tui::kKeyDown).Keys("\r");
  EXPECT_EQ(Edit(down, "", 50, &loaded).text, "DIR");  // Down from the start: the oldest

  for (int k = 0; k < 20; ++k) AddToHistory(h, "CMD" + std::to_string(k));
  ASSERT_EQ(menu::ReadTextLines("C:\\TAMBRIL\\TAMBRIL.KEY", 80, lines), 0);
  // With 23 commands added in all, the older ones have dropped out. The count also shows that
  // ReadTextLines replaces the contents of the vector.
  EXPECT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "CMD19");
}

TEST_F(Dialogs, YesNoAllByLetterAndByClick) {
  struct {
    harness::Script script;
    Answer answer;
    // Tells Esc and the right button from a plain No, as all of them answer kNo.
    bool esc;
  } cases[] = {
      {harness::Script().Keys("qy"), kYes, false},
      {harness::Script().Keys("N"), kNo, false},
      {harness::Script().Key(tui::kKeyEsc), kNo, true},
      {harness::Script().Keys("a"), kAll, false},
      {harness::Script().Click(52, 13), kAll, false},
      {harness::Script().Click(43, 13), kYes, false},
      {harness::Script().Click(5, 5, 2), kNo, true},
  };
  for (auto& c : cases) {
    harness::Feed(c.script);
    AskResult r =
        AskYesNoAll("C:\\X.TXT", "Target file already exist ", " Overwrite file?  Yes  No  All");
    EXPECT_EQ(r.answer, c.answer);
    EXPECT_EQ(r.esc, c.esc);
  }
  std::string shown = MessageOf([] {
    AskYesNoAll("C:\\X.TXT", "Target file already exist ", " Overwrite file?  Yes  No  All");
  });
  EXPECT_NE(shown.find(" Overwrite file?  Yes  No  All"), std::string::npos);
  // Y is at column 42, which puts "Yes" on 42 to 44, "No" on 47 and 48 and "All" on 51 to 53. The
  // clicks above at 43 and 52 thus hit Yes and All.
  EXPECT_EQ(harness::Attr(42, 13), base::Attr(base::kLightCyan, base::kRed));
}

TEST_F(Dialogs, DirectoryErrorsNameTheirCause) {
  struct {
    // Codes 150, 152 and 162 name the drive, whose letter comes from the path; 5 and 3 do not.
    int code;
    const char* text;
  } cases[] = {{5, "Unable To Create Directory!!"},
               {150, "Drive C Is Write Protected!!"},
               {152, "Drive C Not Ready!!"},
               {162, "Drive C Not Formated!!"},
               {3, "Error Creating Directory!!"}};
  for (const auto& c : cases) {
    std::string shown = MessageOf([&] { ShowDirError(c.code, "C:\\NEW"); });
    EXPECT_NE(shown.find(c.text), std::string::npos) << c.code << shown;
  }
}

// The probe's messages for drives that cannot be written, with nothing left
// behind: an unmapped A:, a read-only A:, a path through a file.
TEST_F(Dialogs, TheWriteProbeTellsWhyAndLeavesNothing) {
  sb_.MakeDir("RO");
  sb_.Write("FILE.TXT", "x");
  sb_.Write("$$$$.$$$", "mine");
  std::string drives = "C=" + sb_.Root() + ";A=";
  setenv("TAMBRIL_DRIVES", drives.c_str(), 1);
  // The new TAMBRIL_DRIVES is set first, then the drives are reloaded from it.
  dos::ReloadDrives();
  std::string shown = MessageOf([] { CheckDriveWritable(ProbeReport::kFull, "C:\\", "A:"); });
  EXPECT_NE(shown.find("Drive A Not Ready!!"), std::string::npos) << shown;

  chmod(sb_.Host("RO").c_str(), 0555);
  drives = "C=" + sb_.Root() + ";A=" + sb_.Host("RO");
  setenv("TAMBRIL_DRIVES", drives.c_str(), 1);
  dos::ReloadDrives();
  shown = MessageOf([] { CheckDriveWritable(ProbeReport::kFull, "C:\\", "A:\\X"); });
  EXPECT_NE(shown.find("Drive A Is Write Protected!!"), std::string::npos) << shown;
  chmod(sb_.Host("RO").c_str(), 0755);

  shown = MessageOf([] { CheckDriveWritable(ProbeReport::kFull, "C:\\", "C:\\FILE.TXT\\SUB"); });
  EXPECT_NE(shown.find("Unable To Access Drive"), std::string::npos) << shown;
  // The same path as before; only the report mode changes the message.
  shown =
      MessageOf([] { CheckDriveWritable(ProbeReport::kReporting, "C:\\", "C:\\FILE.TXT\\SUB"); });
  EXPECT_NE(shown.find("Error Writing To Drive C"), std::string::npos) << shown;
  shown = MessageOf([] { CheckDriveWritable(ProbeReport::kFull, "C:\\", "C:\\TEMP\\\\X"); });
  EXPECT_NE(shown.find("Unable To Access Drive"), std::string::npos) << shown;
  // Called without MessageOf: a message waiting for a key would throw ScriptEnded and fail the
  // test.
  EXPECT_FALSE(CheckDriveWritable(ProbeReport::kQuiet, "C:\\", "C:\\FILE.TXT\\SUB"));

  // Neither WORK nor SUB exists here, so a target still to be created passes, and the count below
  // shows that the probe leaves no WORK behind.
  EXPECT_TRUE(CheckDriveWritable(ProbeReport::kFull, "C:\\WORK\\", "SUB"));
  EXPECT_EQ(sb_.Read("$$$$.$$$"), "mine");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(sb_.Root())) entries += e.exists();
  EXPECT_EQ(entries, 5);  // TAMBRIL, DOS, RO, FILE.TXT and the user's $$$$.$$$
}

}  // namespace
}  // namespace filemgr
