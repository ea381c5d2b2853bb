// TAMBRILD in a real terminal under tmux, started over a screen another
// program drew: the MIDI window as the terminal shows it, the screen given
// back, and nothing the sound libraries print on the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/harness/screen_dump.h"
#include "tests/harness/tmux.h"
#include "tests/player/player_sandbox.h"
#include "tests/player/sound_writers.h"

namespace player::testing {
namespace {

bool WaitForFile(const std::string& path, int tries = 250) {
  for (int i = 0; i < tries; ++i) {
    if (access(path.c_str(), R_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The test program screenshow draws a screen and dumps it; "c" starts the
// player over it, and the screen is dumped again once the player has ended.
class TerminalPlay {
 public:
  TerminalPlay(PlayerSandbox& box, const std::string& file, const std::string& settings)
      : box_(box), dump_(box.Host("screen.dump")) {
    tmux_ = std::make_unique<harness::Tmux>("env" + box.EnvWords() + " " +
                                            harness::ProgramPath("screenshow") + " " + dump_ + " " +
                                            box.Program() + " '" + file + "' " + settings + " 1");
    ready_ = WaitForFile(dump_);
    before_ = harness::ReadScreenDump(dump_);
    unlink(dump_.c_str());
    tmux_->SendKeys({"c"});
  }
  bool Ready() const { return ready_; }
  harness::Tmux& Terminal() { return *tmux_; }
  // Waits for the player to end; the screen as it was left.
  std::vector<host::Cell> After() {
    if (!WaitForFile(dump_, 1000)) return {};
    return harness::ReadScreenDump(dump_);
  }
  // The screen given back whole but for the clock.
  void ExpectScreenBack() {
    std::vector<host::Cell> after = After();
    ASSERT_EQ(after.size(), before_.size());
    for (size_t i = 0; i < before_.size(); ++i) {
      if (i < 26) continue;  // the clock of row 1
      EXPECT_EQ(after[i], before_[i]) << "cell " << i % 80 + 1 << "," << i / 80 + 1;
    }
  }

 private:
  PlayerSandbox& box_;
  std::string dump_;
  std::unique_ptr<harness::Tmux> tmux_;
  bool ready_ = false;
  std::vector<host::Cell> before_;
};

bool PaneShows(harness::Tmux& t, const std::string& text) {
  for (const std::string& line : t.Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(PlayerTerminal, TheMidiWindowShowsAndTheScreenComesBack) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  PlayerSandbox box;
  box.InstallRealDrivers();
  if (access("/usr/share/sounds/sf2/TimGM6mb.sf2", R_OK) == 0)
    setenv("TAMBRIL_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2", 1);
  std::string song = box.Write("SND/SONG.MID", SingleNoteSong(69, 0.25, 20));
  TerminalPlay play(box, song, "101");
  ASSERT_TRUE(play.Ready());
  harness::Tmux& t = play.Terminal();
  ASSERT_TRUE(t.WaitFor(" MIDI FILE PLAYER ", 10));
  EXPECT_TRUE(PaneShows(t, "Volume :"));
  EXPECT_TRUE(PaneShows(t, "Playing C:\\SND\\SONG.MID       Song Number 1"));
  EXPECT_TRUE(PaneShows(t, "General"));
  EXPECT_TRUE(PaneShows(t, "Internal"));
  t.SendKeys({"x"});
  ASSERT_TRUE(t.WaitFor("Xspose : 1", 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the note sounds a while
  t.SendKeys({"n"});
  play.ExpectScreenBack();
  Recording heard = box.Heard();
  EXPECT_GT(SoundingSeconds(heard.left, 0.002), 0.5);
  EXPECT_NEAR(DominantFrequency(SoundingPart(heard.left, 0.002)), 466.16, 5);
}

TEST(PlayerTerminal, AWaveFilePlaysToItsEndLeavingTheScreenAsItWas) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  PlayerSandbox box;
  box.InstallRealDrivers();
  std::string wav = box.Write("SND/A.WAV", WavFile(Sine(440, 1, 22050), 22050, 1, 16));
  TerminalPlay play(box, wav, "101");
  ASSERT_TRUE(play.Ready());
  play.ExpectScreenBack();
  EXPECT_NEAR(DominantFrequency(SoundingPart(box.Heard().left)), 440, 5);
}

// A driver that writes to the standard error at every call: none of it may
// reach the terminal, whose pane shows exactly the text buffer.
TEST(PlayerTerminal, WhatTheDriversPrintNeverReachesTheScreen) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  PlayerSandbox box;
  box.InstallFakeDrivers("noisy playms=60000");
  std::string song = box.Write("SND/SONG.MID", SingleNoteSong(69));
  TerminalPlay play(box, song, "101");
  ASSERT_TRUE(play.Ready());
  harness::Tmux& t = play.Terminal();
  ASSERT_TRUE(t.WaitFor(" MIDI FILE PLAYER ", 10));
  t.SendKeys({"v"});
  ASSERT_TRUE(t.WaitFor("Volume : 205", 5));
  EXPECT_FALSE(PaneShows(t, "fake driver"));
  t.SendKeys({"Escape"});
  play.ExpectScreenBack();
  std::string log = box.Host("calls.log");
  EXPECT_TRUE(WaitForFile(log));
  EXPECT_FALSE(PaneShows(t, "fake driver"));
}

}  // namespace
}  // namespace player::testing
