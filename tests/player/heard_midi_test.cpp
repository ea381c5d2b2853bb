// MIDI files played through the real CTMIDI.DRV (FluidSynth with a General
// MIDI sound font) and AUXDRV.DRV, heard through SDL's disk audio driver:
// the pitch, transposition, volume, tempo, maps and pause, checked against
// fluidsynth's own rendering of the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "host/machine.h"
#include "tests/player/player_sandbox.h"
#include "tests/player/sound_writers.h"
#include "tui/input.h"

namespace player::testing {
namespace {

// The small font keeps the tests quick; one test uses the default font.
constexpr const char* kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct MidiHeard : PlayerSandbox {
  MidiHeard() {
    InstallRealDrivers();
    if (access(kSmallFont, R_OK) == 0) setenv("TAMBRIL_SOUNDFONT", kSmallFont, 1);
  }
  // Plays the song with the keys given at once; returns the exit code.
  int PlayKeys(const std::string& song, const harness::Script& keys,
               const std::string& settings = "101") {
    harness::Script script = keys;
    return Play(Write("SND/SONG.MID", song), settings, "1", script.Ticks(400));
  }
};

double Pitch(const Recording& heard) { return DominantFrequency(SoundingPart(heard.left, 0.002)); }

TEST(HeardMidi, ANoteOfA4SoundsAt440Hz) {
  MidiHeard box;
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69), {}), 101);
  Recording heard = box.Heard();
  EXPECT_NEAR(Pitch(heard), 440, 5);
  EXPECT_NEAR(SoundingSeconds(heard.left, 0.002), 1.0, 0.3);
  EXPECT_GT(Rms(SoundingPart(heard.left, 0.002)), 0.005);
}

TEST(HeardMidi, TranspositionMovesThePitch) {
  MidiHeard box;
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69), harness::Script().Keys("X")), 101);
  EXPECT_NEAR(Pitch(box.Heard()), 466.16, 5);
  harness::Script twelve;
  for (int i = 0; i < 12; ++i) twelve.Keys("X");
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69), twelve), 101);
  EXPECT_NEAR(Pitch(box.Heard()), 880, 8);
  EXPECT_EQ(
      box.PlayKeys(SingleNoteSong(69), harness::Script().Key(tui::kKeyAltX).Key(tui::kKeyAltX)),
      101);
  EXPECT_NEAR(Pitch(box.Heard()), 392, 5);
}

// The volume goes to the card's mixer, which holds it for the session: the
// next song starts at the level the last one left.
TEST(HeardMidi, VolumeDownLowersTheLevelAndHoldsForTheSession) {
  MidiHeard box;
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69), {}), 101);
  double loud = Rms(SoundingPart(box.Heard().left, 0.002));
  harness::Script down;
  for (int i = 0; i < 4; ++i) down.Key(tui::kKeyAltV);
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69), down), 101);
  double quiet = Rms(SoundingPart(box.Heard().left, 0.001));
  EXPECT_NEAR(quiet / loud, std::pow(10, -40 / 80.0), 0.05);  // 40 levels: 10 dB
  EXPECT_EQ(host::Machine().mixer.masterLeft, 0xF0 - 40);
  EXPECT_EQ(box.Play(box.Write("SND/SONG.MID", SingleNoteSong(69)), "101", "1",
                     harness::Script().Ticks(2)),
            124);
  EXPECT_EQ(harness::Text(29, 10, 4), "200 ");
}

TEST(HeardMidi, TheSlowestTempoStillEnds) {
  MidiHeard box;
  harness::Script slowest;
  for (int i = 0; i < 25; ++i) slowest.Key(tui::kKeyAltO);
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69, 0.25, 1.0), slowest), 101);
  Recording heard = box.Heard();
  EXPECT_NEAR(heard.Seconds(), 2 * 1.25 + 0.5, 0.35) << "half speed, then the release";
  EXPECT_NEAR(Pitch(heard), 440, 5) << "tempo leaves the pitch alone";
}

TEST(HeardMidi, TheMapsLetThroughTheirChannels) {
  struct Case {
    const char* settings;
    int channel;
    bool heard;
  } cases[] = {
      {"101", 10, true},                      // General: all sixteen
      {"111", 10, false},                     // Extended: 1 to 10 only
      {"111", 2, true},   {"121", 2, false},  // Basic: 13 to 16 only
      {"121", 13, true},
  };
  for (const Case& c : cases) {
    MidiHeard box;
    EXPECT_EQ(box.PlayKeys(SingleNoteSong(69, 0.25, 1.0, c.channel), {}, c.settings),
              std::stoi(c.settings));
    double level = Rms(box.Heard().left);
    if (c.heard) {
      EXPECT_GT(level, 0.002) << c.settings << " channel " << c.channel + 1;
    } else {
      EXPECT_LT(level, 0.0001) << c.settings << " channel " << c.channel + 1;
    }
  }
}

TEST(HeardMidi, PauseHoldsTheSong) {
  MidiHeard box;
  harness::Script pause = harness::Script().Ticks(8).Keys("A").Ticks(30).Keys("A");
  EXPECT_EQ(box.PlayKeys(SingleNoteSong(69, 0.25, 1.0), pause), 101);
  Recording heard = box.Heard();
  EXPECT_GT(heard.Seconds(), 1.75 + 1.2) << "the paused time comes on top";
}

TEST(HeardMidi, AnRmidFileAndTheDefaultSoundFontPlay) {
  MidiHeard box;
  unsetenv("TAMBRIL_SOUNDFONT");
  MidiWriter song;
  song.AddTrack().Program(0, 73).Wait(240).NoteOn(0, 69).Wait(960).NoteOff(0, 69).End();
  EXPECT_EQ(box.Play(box.Write("SND/RMID.MID", song.RmidFile())), 101);
  EXPECT_NEAR(Pitch(box.Heard()), 440, 5);
}

// fluidsynth renders the same file to a WAV: the same pitch, about the same
// level (our mixer at its default takes 3.75 dB off).
TEST(HeardMidi, FluidsynthHearsTheSameSong) {
  if (std::system("fluidsynth --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no fluidsynth";
  MidiHeard box;
  std::string song = SingleNoteSong(69);
  EXPECT_EQ(box.PlayKeys(song, {}), 101);
  double ours = Rms(SoundingPart(box.Heard().left, 0.002));
  std::string wav = box.Host("SND/FLUID.WAV");
  std::string command =
      "fluidsynth -ni -q -r 44100 -F " + wav + " " +
      (access(kSmallFont, R_OK) == 0 ? kSmallFont : "/usr/share/sounds/sf2/default-GM.sf2") + " " +
      box.Host("SND/SONG.MID") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(wav, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> left;
  for (size_t i = 44; i + 3 < bytes.size(); i += 4)
    left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                        static_cast<uint8_t>(bytes[i + 1]) << 8) /
                   32768.0f);
  EXPECT_NEAR(DominantFrequency(SoundingPart(left, 0.002)), 440, 5);
  double theirs = Rms(SoundingPart(left, 0.002));
  EXPECT_NEAR(ours / theirs, std::pow(10, -3.75 / 20), 0.15);
}

TEST(HeardMidi, AnExternalSynthWithoutASequencerPortCannotStart) {
  if (access("/dev/snd/seq", F_OK) == 0) GTEST_SKIP() << "this machine has an ALSA sequencer";
  MidiHeard box;
  EXPECT_EQ(box.Play(box.Write("SND/SONG.MID", SingleNoteSong(69)), "211", "1", harness::Script()),
            124);
  EXPECT_NE(harness::Row(13).find("Error initialising CTMIDI.DRV driver."), std::string::npos)
      << harness::Dump();
  EXPECT_EQ(box.Play("C:\\SND\\SONG.MID", "211", "1", harness::Script().Key(13).Key(13)), 212);
}

TEST(HeardMidi, AMissingSoundFontCannotStart) {
  MidiHeard box;
  setenv("TAMBRIL_SOUNDFONT", "/nonexistent/font.sf2", 1);
  EXPECT_EQ(box.Play(box.Write("SND/SONG.MID", SingleNoteSong(69)), "101", "1", harness::Script()),
            124);
  EXPECT_NE(harness::Row(13).find("Error initialising CTMIDI.DRV driver."), std::string::npos);
}

}  // namespace
}  // namespace player::testing
