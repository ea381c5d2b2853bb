// TAMBRILD's start: its three arguments and the environment, each case with
// its exit code and what it shows (or that it shows nothing).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dos/dirs.h"
#include "tests/player/player_sandbox.h"

namespace player::testing {
namespace {

bool ScreenShows(const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (harness::Row(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(Arguments, BadArgumentsEndAtOnceWithZeroShowingNothing) {
  PlayerSandbox box;
  box.InstallFakeDrivers();
  std::string voc = box.Write("SND/A.VOC", "");
  struct Case {
    std::vector<std::string> args;
  } cases[] = {
      {{}},
      {{voc, "101"}},
      {{voc, "101", "1", "extra"}},
      {{voc, "301", "1"}},
      {{voc, "", "1"}},
      {{"C:\\SND\\A.voc", "101", "1"}},
      {{"C:\\SND\\A.TXT", "101", "1"}},
  };
  box.DrawShellScreen();
  std::vector<uint8_t> before = ScreenBytes();
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(box.Run(c.args), 0) << shown;
    EXPECT_EQ(ScreenBytes(), before) << shown;
  }
  EXPECT_TRUE(box.CallLog().empty()) << "no driver was loaded";
  EXPECT_TRUE(harness::Beeps().empty());
}

// The extension may stand anywhere in the path, as the shell passes it; the
// settings are cut to 3 characters.
TEST(Arguments, TheKindOfFileComesFromItsPath) {
  PlayerSandbox box;
  box.InstallFakeDrivers("playms=50");
  box.Write("SND/A.VOC", "");
  box.Write("SND/A.MID", "");
  EXPECT_EQ(box.Play("C:\\SND\\A.VOC", "1019", "1"), 101);
  EXPECT_EQ(box.CallLog().at(0).substr(0, 13), "CTVDSK.DRV 1B");
  box.Play("C:\\SND\\A.VOC.WAV", "101", "1");  // .VOC comes first
  EXPECT_EQ(box.CallLog().back().substr(0, 10), "CTVDSK.DRV");
}

TEST(Arguments, MissingBlasterShowsOneBoxAndEndsWith102) {
  PlayerSandbox box;
  box.InstallFakeDrivers();
  unsetenv("BLASTER");
  for (const char* file : {"C:\\SND\\A.VOC", "C:\\SND\\A.WAV", "C:\\SND\\A.MID"}) {
    for (const char* settings : {"101", "221"}) {
      box.Write(std::string("SND/A") + (file + 8), "");
      size_t beeps = harness::Beeps().size();
      // The box stays while the script has nothing for it...
      EXPECT_EQ(box.Play(file, settings), 124) << file;
      EXPECT_EQ(harness::Text(30, 11, 19), "Sound Blaster Error");
      EXPECT_EQ(harness::Text(26, 13, 28), "BLASTER environment not set.");
      // ...and a key ends the program: no "Unable to play" window follows.
      EXPECT_EQ(box.Play(file, settings, "1", harness::Script().Key(13)), 102) << file;
      EXPECT_EQ(harness::Beeps().size(), beeps + 2) << "one beep a box";
    }
  }
  setenv("BLASTER", "", 1);  // empty is missing too
  EXPECT_EQ(box.Play("C:\\SND\\A.WAV", "101", "1", harness::Script().Key(13)), 102);
  EXPECT_TRUE(box.CallLog().empty());
}

TEST(Arguments, NoDriverShowsTheLoadMessageAndThenTheUnableWindow) {
  PlayerSandbox box;
  struct Case {
    const char* file;
    const char* message;
    const char* kindLine;
  } cases[] = {
      {"C:\\SND\\A.VOC", "Error loading CTVDSK.DRV or CTVDSK.DRV not found",
       "To play a VOICE sound file, modify the TAMBRIL.INF file"},
      {"C:\\SND\\A.WAV", "Error loading CTWDSK.DRV or CTWDSK.DRV not found",
       "To play a WAVE sound file, modify the TAMBRIL.INF file"},
      {"C:\\SND\\A.MID", "Error loading CTMIDI.DRV or CTMIDI.DRV not found.",
       "To play a MIDI sound file, modify the TAMBRIL.INF file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.Play(c.file), 124);
    EXPECT_TRUE(ScreenShows(c.message)) << harness::Dump();
    EXPECT_EQ(box.Play(c.file, "101", "1", harness::Script().Key(13)), 124);
    EXPECT_TRUE(ScreenShows("Tambril May Not Support Your Sound Board.")) << harness::Dump();
    EXPECT_EQ(harness::Text(13, 12, static_cast<int>(std::string(c.kindLine).size())), c.kindLine);
    EXPECT_EQ(box.Play(c.file, "101", "1", harness::Script().Key(13).Key(13)), 102);
  }
}

// Native code comes only from the installation: a driver in the folder the
// user is in is not loaded; one in the home directory is, when SOUND has none;
// a file of a driver's name that is not the installation's is not loaded.
TEST(Arguments, DriversLoadOnlyFromSoundAndTheHome) {
  PlayerSandbox box;
  box.InstallFakeDrivers("playms=50");
  std::string wav = box.Write("SND/A.WAV", "");
  std::rename(box.Host("SB16/DRV/CTWDSK.DRV").c_str(), box.Host("SND/CTWDSK.DRV").c_str());
  dos::ChangeDirAndDrive("C:\\SND");
  EXPECT_EQ(box.Play(wav, "101", "1", harness::Script().Key(13).Key(13)), 102);
  EXPECT_TRUE(box.CallLog().empty());
  std::rename(box.Host("SND/CTWDSK.DRV").c_str(), box.Host("TAMBRIL/CTWDSK.DRV").c_str());
  EXPECT_EQ(box.Play(wav), 101);
  EXPECT_FALSE(box.CallLog().empty());
  // The same driver, copied into SOUND's folder by hand, is no driver of ours.
  std::remove(box.Host("calls.log").c_str());
  std::filesystem::copy_file(box.Host("TAMBRIL/CTWDSK.DRV"), box.Host("SB16/DRV/CTWDSK.DRV"));
  EXPECT_EQ(box.Play(wav), 124);
  EXPECT_TRUE(ScreenShows("Error loading CTWDSK.DRV or CTWDSK.DRV not found"));
  EXPECT_TRUE(box.CallLog().empty());
}

}  // namespace
}  // namespace player::testing
