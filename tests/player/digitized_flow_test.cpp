// The player's steps for VOC and WAV files against the fake driver: the
// version, BLASTER and buffer checks with their messages, the DMA buffer's
// second half, the keys, and the faults mended (a started driver is always
// ended before it goes; a driver that never clears its status is given up).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/player/player_sandbox.h"
#include "tui/input.h"

namespace player::testing {
namespace {

// The function numbers the driver saw, in order ("1B", "1A", ..., "unload").
std::vector<std::string> Calls(const std::vector<std::string>& log) {
  std::vector<std::string> calls;
  for (const std::string& line : log) calls.push_back(line.substr(11, line.find(' ', 11) - 11));
  return calls;
}

bool Shows(int row, const std::string& text) {
  return harness::Row(row).find(text) != std::string::npos;
}

struct FailureCase {
  const char* settings;
  const char* message;  // in the error box; "" when only the Unable window shows
};

void ExpectFailure(const char* file, const FailureCase& c) {
  PlayerSandbox box;
  box.InstallFakeDrivers(c.settings);
  box.Write(std::string("SND/A") + (file + 8), "sound");
  EXPECT_EQ(box.Play(file, "101", "1", harness::Script()), 124);
  if (*c.message) {
    EXPECT_TRUE(Shows(11, "Sound Blaster Error")) << c.settings << "\n" << harness::Dump();
    EXPECT_TRUE(Shows(13, c.message)) << c.settings << "\n" << harness::Dump();
  } else {
    EXPECT_TRUE(Shows(8, "Tambril May Not Support Your Sound Board.")) << c.settings << "\n"
                                                                       << harness::Dump();
  }
  size_t beeps = harness::Beeps().size();
  int keys = *c.message ? 2 : 1;
  harness::Script script;
  for (int i = 0; i < keys; ++i) script.Key(13);
  EXPECT_EQ(box.Play(file, "221", "1", script), 102) << c.settings;
  EXPECT_EQ(harness::Beeps().size(), beeps + keys) << c.settings;
}

TEST(DigitizedFlow, EveryFailingStepOfAVoiceFileShowsItsMessage) {
  const FailureCase cases[] = {
      {"fail=1B#1", "Unrecognized CTVDSK.DRV"},
      {"version=0303", "Invalid CTVDSK.DRV version. Need 3.05 or Higher "},
      {"fail=1A", "BLASTER environment is not valid"},
      {"fail=26", ""},
      {"fail=1B#2", "Error retrieving I/O voice handles."},
      {"handles=0", "I/O voice handle unavailable."},
      {"fail=1E", "Error setting ct_voice_status."},
      {"fail=1C", "Error setting double disk buffer."},
      {"fail=1D", "Error setting DMA buffer."},
      {"fail=21", ""},
  };
  for (const FailureCase& c : cases) ExpectFailure("C:\\SND\\A.VOC", c);
}

TEST(DigitizedFlow, EveryFailingStepOfAWaveFileShowsItsMessage) {
  const FailureCase cases[] = {
      {"fail=01#1", "Unrecognized CTWDSK.DRV"},
      {"version=0300", "Invalid CTWDSK.DRV version. Need 3.05 or Higher "},
      {"fail=00", "BLASTER environment is not valid"},
      {"fail=03", ""},
      {"fail=01#2", "Error retrieving I/O wave handles."},
      {"handles=0", "I/O wave handle unavailable."},
      {"fail=08", "Error setting ct_wave_status."},
      {"fail=02", "Error setting double disk buffer."},
      {"fail=05", "Error setting DMA buffer."},
      {"fail=0B", ""},
  };
  for (const FailureCase& c : cases) ExpectFailure("C:\\SND\\A.WAV", c);
}

TEST(DigitizedFlow, AFileThatWillNotOpenShowsOnlyTheUnableWindow) {
  PlayerSandbox box;
  box.InstallFakeDrivers();
  EXPECT_EQ(box.Play("C:\\SND\\NONE.VOC", "101", "1", harness::Script()), 124);
  EXPECT_TRUE(Shows(8, "Tambril May Not Support Your Sound Board.")) << harness::Dump();
  EXPECT_TRUE(Shows(10, "Unable to play C:\\SND\\NONE.VOC"));
  EXPECT_EQ(box.Play("C:\\SND\\NONE.VOC", "101", "1", harness::Script().Key(13)), 102);
}

TEST(DigitizedFlow, TheLowestVersionPassesAndTheDriverGetsItsBuffers) {
  PlayerSandbox box;
  box.InstallFakeDrivers("version=0304 playms=50");
  std::string voc = box.Write("SND/A.VOC", "sound");
  EXPECT_EQ(box.Play(voc), 101);
  std::vector<std::string> want = {"1B", "1A", "26", "1B", "1E",    "1C",
                                   "1D", "04", "21", "09", "unload"};
  EXPECT_EQ(Calls(box.CallLog()), want);
  std::vector<std::string> log = box.CallLog();
  EXPECT_NE(log[1].find("text=A220 I5 D1 H5 P330 T6"), std::string::npos) << log[1];
  EXPECT_NE(log[5].find("cx=0010"), std::string::npos) << "16 disk units: " << log[5];
  EXPECT_NE(log[6].find("cx=0004"), std::string::npos) << "4 DMA units: " << log[6];
  EXPECT_NE(log[7].find("ax=0001"), std::string::npos) << "loudspeaker on: " << log[7];
}

uint32_t LinearOf(const std::string& line) {
  auto word = [&](const char* name) {
    return static_cast<uint32_t>(std::stoul(line.substr(line.find(name) + 3, 4), nullptr, 16));
  };
  return word("dx=") << 16 | word("ax=");
}

// A card that cannot use the lower half (a buffer across a 64 KB page) gets
// the upper half, and play goes on without a message.
TEST(DigitizedFlow, TheUpperHalfOfTheDmaBlockIsTriedWhenTheLowerIsRefused) {
  PlayerSandbox box;
  box.InstallFakeDrivers("dmalow playms=50");
  std::string wav = box.Write("SND/A.WAV", "sound");
  EXPECT_EQ(box.Play(wav), 101);
  std::vector<std::string> dma;
  for (const std::string& line : box.CallLog())
    if (line.substr(11, 2) == "05") dma.push_back(line);
  ASSERT_EQ(dma.size(), 2u);
  EXPECT_EQ(LinearOf(dma[1]), LinearOf(dma[0]) + 16399);
  EXPECT_TRUE(harness::Beeps().empty());
}

TEST(DigitizedFlow, OnlyTheFirst64CharactersOfBlasterReachTheDriver) {
  PlayerSandbox box;
  box.InstallFakeDrivers("playms=50");
  std::string blaster = "A220 I5 D1 H5 P330 T6" + std::string(60, ' ') + "Z9";
  setenv("BLASTER", blaster.c_str(), 1);
  std::string voc = box.Write("SND/A.VOC", "sound");
  EXPECT_EQ(box.Play(voc), 101);
  std::string line = box.CallLog().at(1);
  EXPECT_EQ(line.substr(line.find("text=") + 5), blaster.substr(0, 64));
}

TEST(DigitizedFlow, TheKeysStopThePlayWithTheirActions) {
  struct Case {
    const char* what;
    harness::Script script;
    int exitCode;
  } cases[] = {
      {"Esc", harness::Script().Key(tui::kKeyEsc), 102},
      {"P", harness::Script().Keys("P"), 101},
      {"H", harness::Script().Keys("H"), 104},
      {"Down", harness::Script().Key(tui::kKeyDown), 101},
      {"Up", harness::Script().Key(tui::kKeyUp), 104},
      {"p and h do nothing", harness::Script().Keys("phx").Ticks(3).Keys("H"), 104},
      {"to the end", harness::Script().Ticks(100), 101},
  };
  for (Case& c : cases) {
    PlayerSandbox box;
    box.InstallFakeDrivers("playms=2000");
    std::string voc = box.Write("SND/A.VOC", "sound");
    c.script.Ticks(100);
    EXPECT_EQ(box.Play(voc, "221", "1", c.script), c.exitCode) << c.what;
    std::vector<std::string> calls = Calls(box.CallLog());
    bool stopped = std::find(calls.begin(), calls.end(), "22") != calls.end();
    EXPECT_EQ(stopped, std::string(c.what) != "to the end") << c.what;
    EXPECT_TRUE(harness::Beeps().empty()) << "no window: " << c.what;
  }
}

// A driver must clear its status when it stops, but a lost device or a
// broken driver might not: the player gives up a moment after the stop, and
// a second key in that moment still changes the action.
TEST(DigitizedFlow, APlayerGivesUpOnAStatusThatNeverClears) {
  PlayerSandbox box;
  box.InstallFakeDrivers("stuck");
  std::string voc = box.Write("SND/A.VOC", "sound");
  EXPECT_EQ(box.Play(voc, "101", "1", harness::Script().Key(tui::kKeyEsc).Ticks(60)), 102);
  EXPECT_EQ(
      box.Play(voc, "101", "1", harness::Script().Key(tui::kKeyEsc).Ticks(5).Keys("H").Ticks(60)),
      104);
}

// Whatever step fails after the driver was started, its end call comes before
// its image goes, so that no thread of it runs on in unloaded code.
TEST(DigitizedFlow, AStartedDriverIsEndedBeforeItIsUnloaded) {
  for (const char* settings :
       {"fail=1B#2", "handles=0", "fail=1E", "fail=1C", "fail=1D", "fail=21", ""}) {
    PlayerSandbox box;
    box.InstallFakeDrivers(std::string(settings) + " playms=50");
    std::string voc = box.Write("SND/A.VOC", "sound");
    box.Play(voc, "101", "1", harness::Script().Key(13).Key(13).Ticks(50));
    std::vector<std::string> calls = Calls(box.CallLog());
    ASSERT_GE(calls.size(), 3u) << settings;
    EXPECT_EQ(calls[calls.size() - 2], "09") << settings;
    EXPECT_EQ(calls.back(), "unload") << settings;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "09"), 1) << settings;
  }
}

}  // namespace
}  // namespace player::testing
