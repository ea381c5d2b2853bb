// Enter on a file through TAMBRIL.INF: the file written for a fresh home,
// its reading rule, a program handed to the launcher, the viewer, and sound
// files played by TAMBRILD (here a stand-in that answers with given states)
// one at a time or marked, stepping back, and stopping when the player is
// missing, crashes or answers with no state.
#include "shell/filemgr/view/associations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "launcher/default_associations.h"
#include "shell/filemgr/view/play_sound.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tests/shell/filemgr/fuzz/association_checks.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

TEST(Associations, TheReadingRule) {
  Associations a = ParseAssociations(std::string(launcher::kDefaultAssociations));
  EXPECT_EQ(a.editor, "C:\\DOS\\EDIT.COM");
  EXPECT_TRUE(a.programs.empty());  // the shipped "#[bmp] ..." lines do nothing
  a = ParseAssociations(
      "[bmp]c:\\tools\\view.exe\r\n"
      "[ Gif ] C:\\TOOLS\\GIF VIEW.EXE\r\n"
      "[bmp]c:\\second.exe\n"
      "[jpeg]c:\\jpeg.exe\n"
      "[wav]\n"
      "[edit] c:\\util\\q.exe\n"
      "[EDIT]C:\\LAST.EXE\n"
      "[edit]\n"
      "#[mid] c:\\midi.exe\n"
      "\x01\x02[voc\n");
  EXPECT_EQ(a.editor, "C:\\LAST.EXE");
  EXPECT_EQ(EditorPath(a), "C:\\LAST.EXE");
  EXPECT_EQ(ProgramFor(a, "BMP"), "C:\\TOOLS\\VIEW.EXE");
  EXPECT_EQ(ProgramFor(a, "gif"), "C:\\TOOLS\\GIFVIEW.EXE");
  EXPECT_EQ(ProgramFor(a, "JPE"), "");
  EXPECT_EQ(ProgramFor(a, "WAV"), "");
  EXPECT_EQ(ProgramFor(a, "MID"), "");
  EXPECT_EQ(EditorPath(ParseAssociations("")), "C:\\DOS\\EDIT.COM");
}

// The fuzz target's checks on random files made of the pieces a real one
// has.
TEST(Associations, RandomFilesKeepTheReadingRule) {
  const char* pieces[] = {"[",  "]", "edit", "EDIT",  "wav",  "bmp", " ",    "\t",   "\r\n",
                          "\n", "#", "C:\\", "x.exe", "\x1A", "\0",  "\xFF", "[ab]", "[abcd]"};
  std::mt19937 random(12);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    int n = std::uniform_int_distribution<int>(0, 40)(random);
    for (int k = 0; k < n; ++k) {
      text += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
    }
    CheckAssociations(text);
  }
}

TEST(Associations, PlayerStates) {
  for (int code : {101, 102, 103, 104, 111, 124, 201, 224}) EXPECT_TRUE(IsPlayerState(code));
  for (int code : {0, 1, 100, 105, 130, 131, 137, 139, 255, 301, 99}) {
    EXPECT_FALSE(IsPlayerState(code)) << code;
  }
}

class Viewing : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    // C:\WORK: "..", then the files in name order.
    File("WORK/A.WAV", "RIFF");
    File("WORK/B.WAV", "RIFF");
    File("WORK/C.WAV", "RIFF");
    File("WORK/PIC.BMP", "BM");
    File("WORK/README.TXT", "readme");
    File("WORK/SONG.MID", "MThd");
    Open("C:\\WORK\\");
    // The home's link to the built player goes: these tests play with a
    // stand-in, or with none.
    fs::remove(sb_.Host("TAMBRIL/TAMBRILD.EXE"));
    viewed().clear();
    menu::shellParts.viewDocument = [](const std::string& path, const std::string& name) {
      viewed() += path + " as " + name + "\n";
    };
  }

  static std::string& viewed() {
    static std::string text;
    return text;
  }

  // TAMBRILD of the home: logs its arguments, answers with the next code
  // of CODES (or with a signal for "kill").
  void Player(const std::vector<std::string>& codes) {
    std::ofstream(sb_.Host("CODES")) << [&] {
      std::string text;
      for (const std::string& c : codes) text += c + "\n";
      return text;
    }();
    std::string script =
        "#!/bin/sh\n"
        "echo \"$1 $2 $3\" >> " +
        sb_.Host("PLAYED") +
        "\n"
        "code=$(head -n 1 " +
        sb_.Host("CODES") +
        ")\n"
        "sed -i 1d " +
        sb_.Host("CODES") +
        "\n"
        "[ \"$code\" = kill ] && kill -SEGV $$\n"
        "exit ${code:-102}\n";
    fs::remove(sb_.Host("TAMBRIL/TAMBRILD.EXE"));
    sb_.Write("TAMBRIL/TAMBRILD.EXE", script);
    chmod(sb_.Host("TAMBRIL/TAMBRILD.EXE").c_str(), 0755);
  }
  std::string Played() const { return sb_.Read("PLAYED"); }
  void Associate(const std::string& lines) {
    sb_.Write("TAMBRIL/TAMBRIL.INF", std::string(launcher::kDefaultAssociations) + lines);
  }
  static harness::Script Enter(int down, int marks = 0) {
    harness::Script s;
    for (int k = 0; k < down; ++k) s.Key(tui::kKeyDown);
    for (int k = 0; k < marks; ++k) s.Key(tui::kKeyIns);
    s.Key(tui::kKeyEnter);
    return s;
  }
};

TEST_F(Viewing, AFreshHomeGetsTheDefaultLines) {
  ASSERT_FALSE(sb_.Exists("TAMBRIL/TAMBRIL.INF"));
  EXPECT_EQ(Run({}), kScriptEnded);
  EXPECT_EQ(sb_.Read("TAMBRIL/TAMBRIL.INF"), std::string(launcher::kDefaultAssociations));
  EXPECT_EQ(std::count(launcher::kDefaultAssociations.begin(), launcher::kDefaultAssociations.end(),
                       '\n'),
            14);
  // A file the user changed is left as it is.
  sb_.Write("TAMBRIL/TAMBRIL.INF", "[edit]C:\\MINE.EXE\r\n");
  EXPECT_EQ(Run({}), kScriptEnded);
  EXPECT_EQ(sb_.Read("TAMBRIL/TAMBRIL.INF"), "[edit]C:\\MINE.EXE\r\n");
}

TEST_F(Viewing, AnAssociatedProgramIsHandedToTheLauncher) {
  Associate("[bmp]c:\\tools\\view.exe\r\n");
  EXPECT_EQ(Run(Enter(4)), kHandOff);
  EXPECT_EQ(menu::shell.command, "C:\\TOOLS\\VIEW.EXE PIC.BMP");
  EXPECT_EQ(menu::shell.runKind, "EDIT");
  EXPECT_EQ(menu::shell.runDir, "C:\\WORK");
  EXPECT_EQ(viewed(), "");
  // A command that would not fit the handoff line is refused, not cut.
  Associate("[bmp]C:\\" + std::string(70, 'X') + "\\VIEW.EXE\r\n");
  EXPECT_EQ(Run(Enter(4)), kScriptEnded);
  EXPECT_NE(harness::Dump().find("Command Line Too Long"), std::string::npos) << harness::Dump();
}

TEST_F(Viewing, WithoutAnAssociationTheViewerShowsIt) {
  EXPECT_EQ(Run(Enter(4)), kScriptEnded);  // the shipped "#[bmp]" line
  EXPECT_EQ(viewed(), "C:\\WORK\\PIC.BMP as PIC.BMP\n");
  EXPECT_EQ(Run(Enter(5)), kScriptEnded);
  EXPECT_EQ(viewed(), "C:\\WORK\\PIC.BMP as PIC.BMP\nC:\\WORK\\README.TXT as README.TXT\n");
}

TEST_F(Viewing, F3OpensTheEditorTheFileNames) {
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyDown);
  s.Key(tui::kKeyF3);
  EXPECT_EQ(Run(s), kHandOff);
  EXPECT_EQ(menu::shell.command, "C:\\DOS\\EDIT.COM README.TXT");
  Associate("[edit] C:\\UTIL\\Q.EXE\r\n");
  EXPECT_EQ(Run(s), kHandOff);
  EXPECT_EQ(menu::shell.command, "C:\\UTIL\\Q.EXE README.TXT");
  EXPECT_EQ(menu::shell.runKind, "EDIT");
}

TEST_F(Viewing, OneSoundPlaysUntilThePlayerSaysStop) {
  Player({"101", "103", "102"});
  EXPECT_EQ(Run(Enter(1)), kScriptEnded);
  EXPECT_EQ(Played(), "C:\\WORK\\A.WAV 101 1\nC:\\WORK\\A.WAV 101 1\nC:\\WORK\\A.WAV 103 1\n");
  EXPECT_EQ(menu::shell.playerState, "102");
  EXPECT_EQ(menu::shell.runKind, "EDIT");
}

// "Repeat until the last digit is 2" ran for ever when the player never
// said so.
TEST_F(Viewing, AMissingCrashingOrStrayPlayerStopsAtOnce) {
  EXPECT_EQ(Run(Enter(1)), kScriptEnded);  // no TAMBRILD.EXE at all
  EXPECT_EQ(menu::shell.playerState, "101");
  for (const char* answer : {"kill", "0", "7", "255", "105", "301"}) {
    fs::remove(sb_.Host("PLAYED"));
    Player({answer, "101", "101", "102"});
    EXPECT_EQ(Run(Enter(1)), kScriptEnded);
    EXPECT_EQ(Played(), "C:\\WORK\\A.WAV 101 1\n") << answer;
    EXPECT_EQ(menu::shell.playerState, "101") << answer;
  }
}

TEST_F(Viewing, MarkedSoundsPlayInTurnAndStepBack) {
  // 1 (next), 2: back (4), 1 again, 2, 3 (same file again), 3 then stop.
  Player({"101", "104", "101", "101", "103", "102"});
  EXPECT_EQ(Run(Enter(1, 3)), kScriptEnded);
  EXPECT_EQ(Played(),
            "C:\\WORK\\A.WAV 101 1\n"
            "C:\\WORK\\B.WAV 101 2\n"
            "C:\\WORK\\A.WAV 101 1\n"
            "C:\\WORK\\B.WAV 101 2\n"
            "C:\\WORK\\C.WAV 101 3\n"
            "C:\\WORK\\C.WAV 101 3\n");
  EXPECT_EQ(menu::shell.playerState, "102");
}

TEST_F(Viewing, SteppingBackNeverGoesBeforeTheFirst) {
  Player({"104", "104", "101", "101", "101"});
  EXPECT_EQ(Run(Enter(1, 3)), kScriptEnded);
  EXPECT_EQ(Played(),
            "C:\\WORK\\A.WAV 101 1\nC:\\WORK\\A.WAV 101 1\nC:\\WORK\\A.WAV 101 1\n"
            "C:\\WORK\\B.WAV 101 2\nC:\\WORK\\C.WAV 101 3\n");
}

TEST_F(Viewing, AnAssociatedPlayerRunsOnceWithItsWindow) {
  sb_.Write("TOOLS/PLAY.BAT", "@ECHO %1>>C:\\ASSOC.TXT\r\n");
  Associate("[wav]C:\\TOOLS\\PLAY.BAT\r\n");
  Player({"102"});
  EXPECT_EQ(Run(Enter(1)), kScriptEnded);
  EXPECT_EQ(sb_.Read("ASSOC.TXT"), "A.WAV\r\n");
  EXPECT_EQ(Played(), "");
  // Marked: the associated player for the WAV files, TAMBRILD for the MIDI
  // file (with the window that names it).
  fs::remove(sb_.Host("ASSOC.TXT"));
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyIns).Key(tui::kKeyIns);                      // A.WAV, B.WAV
  s.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyIns);  // SONG.MID
  s.Key(tui::kKeyEnter);
  Player({"102"});
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(sb_.Read("ASSOC.TXT"), "A.WAV\r\nB.WAV\r\n");
  // Sorted by name the marked files come first: SONG.MID is the third.
  EXPECT_EQ(Played(), "C:\\WORK\\SONG.MID 101 3\n");
}

}  // namespace
}  // namespace filemgr
