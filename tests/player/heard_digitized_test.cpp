// VOC and WAV files played through the real drivers and heard through SDL's
// disk audio driver: their frequency, length and level, files of sox played
// and ours read by sox, the keys, the mixer's volume, hostile files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/machine.h"
#include "tests/player/player_sandbox.h"
#include "tests/player/sound_writers.h"
#include "tui/input.h"

namespace player::testing {
namespace {

// Plays generated VOC and WAV files through the player and the real drivers, then measures the
// recording for pitch, length and level. A test makes a sandbox, installs the drivers, writes a
// file, plays it and checks the exit code before it looks at what was heard. Here 101 comes back
// when the sound ran to its end, 102 after Esc or a file that can't be played, and 104 after the
// Up key. Sox serves as an independent judge of the file formats, and its test is skipped where
// this check finds no sox.
bool HaveSox() { return std::system("sox --version >/dev/null 2>&1") == 0; }

// Both channels sound for the length, at 440 Hz.
void ExpectTone(const Recording& heard, double seconds, const std::string& what) {
  for (const std::vector<float>* channel : {&heard.left, &heard.right}) {
    // The tolerance is lopsided: at most 0.01 s may be missing, while up to 0.1 s may be added at
    // the end.
    EXPECT_GE(SoundingSeconds(*channel), seconds - 0.01) << what;
    EXPECT_LE(SoundingSeconds(*channel), seconds + 0.1) << what;
    EXPECT_NEAR(DominantFrequency(SoundingPart(*channel)), 440, 5) << what;
  }
}

TEST(HeardDigitized, VocAndWavFilesPlayTheirTone) {
  struct Case {
    const char* what;
    const char* name;
    std::string file;
  } cases[] = {
      {"8-bit mono VOC", "A.VOC", VocWriter().Sound8(Sine(440, 1, 11025), 11025).File()},
      {"8-bit stereo VOC", "B.VOC", VocWriter().Stereo8(Sine(440, 1, 22050, 2), 22050).File()},
      {"16-bit stereo VOC", "C.VOC", VocWriter().Sound16(Sine(440, 1, 44100, 2), 44100, 2).File()},
      {"8-bit mono WAV", "A.WAV", WavFile(Sine(440, 1, 11025), 11025, 1, 8)},
      {"16-bit mono WAV", "B.WAV", WavFile(Sine(440, 1, 22050), 22050, 1, 16)},
      {"8-bit stereo WAV", "C.WAV", WavFile(Sine(440, 1, 44100, 2), 44100, 2, 8)},
      {"16-bit stereo WAV", "D.WAV", WavFile(Sine(440, 1, 48000, 2), 48000, 2, 16)},
  };
  // The cases cross sample width, channel count and rate, so a mistake in frame size or rate
  // conversion shows as a wrong length or pitch. A fresh sandbox for each keeps the recordings
  // apart.
  for (const Case& c : cases) {
    PlayerSandbox box;
    box.InstallRealDrivers();
    std::string path = box.Write(std::string("SND/") + c.name, c.file);
    EXPECT_EQ(box.Play(path), 101) << c.what;
    ExpectTone(box.Heard(), 1.0, c.what);
    EXPECT_TRUE(harness::Beeps().empty()) << c.what;
  }
}

// Block 3's silence and a repeat count of 2: three passes of a quarter second
// of tone, a quarter second of silence between the first two.
TEST(HeardDigitized, VoiceFileSilencesAndRepeatsAreHeard) {
  PlayerSandbox box;
  box.InstallRealDrivers();
  // The silence is 2000 samples at 8000 Hz, 0.25 s. A repeat count of 1 means one extra pass, so
  // the second tone is heard twice: 0.25 + 2 * 0.25 = 0.75 s of tone, and 1 s with the silence.
  std::string file = VocWriter()
                         .Sound8(Sine(440, 0.25, 8000), 8000)
                         .Silence(2000, 8000)
                         .RepeatStart(1)
                         .Sound8(Sine(440, 0.25, 8000), 8000)
                         .RepeatEnd()
                         .File();
  EXPECT_EQ(box.Play(box.Write("SND/R.VOC", file)), 101);
  Recording heard = box.Heard();
  EXPECT_NEAR(SoundingSeconds(heard.left), 0.75, 0.03);
  std::vector<float> tone = SoundingPart(heard.left);
  EXPECT_NEAR(static_cast<double>(tone.size()) / kRecordingRate, 1.0, 0.03);
  // The silence lies from 0.25 to 0.5 s. Measuring 0.15 s from 0.3 keeps clear of both edges,
  // where the tone would raise the level.
  EXPECT_LT(Rms(Part(tone, 0.3, 0.15)), 0.002) << "the silence between";
}

TEST(HeardDigitized, FilesOfSoxPlayAndSoxReadsOurs) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  PlayerSandbox box;
  box.InstallRealDrivers();
  for (const char* made : {"-r 22050 -b 16 -c 1 SND/SOX.WAV", "-r 11025 -b 8 -c 1 SND/SOX.VOC",
                           "-r 8000 -b 8 -c 2 SND/SOX2.WAV", "-r 16000 -b 16 -c 2 SND/SOX2.VOC"}) {
    // Sox makes the file from no input (-n), inside the sandbox's own directory, so the relative
    // SND/ path lands where the player finds it as C:\SND.
    std::string command = "cd " + box.Host("") + " && sox -n " + made + " synth 1 sine 440 vol 0.5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string name = std::string(made).substr(std::string(made).find("SND/") + 4);
    EXPECT_EQ(box.Play("C:\\SND\\" + name), 101) << name;
    ExpectTone(box.Heard(), 1.0, name);
  }
  // Our files, read by sox, give back our samples.
  std::vector<int16_t> tone = Sine(440, 0.5, 8000);
  // The tolerance is in 16-bit units. An 8-bit file keeps only the top byte, so a sample may be
  // off by up to one step of 256, while a 16-bit file must come back exactly.
  struct Ours {
    const char* name;
    std::string file;
    int tolerance;
  } ours[] = {{"OURS.WAV", WavFile(tone, 8000, 1, 16), 0},
              {"OURS8.WAV", WavFile(tone, 8000, 1, 8), 256},
              {"OURS.VOC", VocWriter().Sound8(tone, 8000).File(), 256},
              {"OURS16.VOC", VocWriter().Sound16(tone, 8000, 1).File(), 0}};
  for (const Ours& o : ours) {
    box.Write(std::string("SND/") + o.name, o.file);
    std::string raw = box.Host("SND/out.raw");
    // Asking for the same rate, one channel and signed 16 bits keeps sox from resampling or
    // mixing, so samples can be compared one to one.
    std::string command = "sox " + box.Host(std::string("SND/") + o.name) +
                          " -t raw -e signed -b 16 -c 1 -r 8000 " + raw;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), tone.size() * 2) << o.name;
    for (size_t i = 0; i < tone.size(); i += 13) {
      // Low byte first. Without the unsigned casts a low byte of 0x80 or more would be
      // sign-extended and spoil the high byte; bytes 34 F2 must give 0xF234, which is -3532.
      int sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
      ASSERT_NEAR(sample, tone[i], o.tolerance) << o.name << " sample " << i;
    }
  }
}

TEST(HeardDigitized, EscStopsTheSoundAfterTwentyTicks) {
  PlayerSandbox box;
  box.InstallRealDrivers();
  std::string wav = box.Write("SND/LONG.WAV", WavFile(Sine(440, 4, 22050), 22050, 1, 16));
  // The settings and the count are written out only to reach the script argument.
  EXPECT_EQ(box.Play(wav, "101", "1", harness::Script().Ticks(20).Key(tui::kKeyEsc).Ticks(100)),
            102);
  double heard = SoundingSeconds(box.Heard().left);
  EXPECT_GT(heard, 0.5);
  // The file lasts 4 s, so a length below 2.5 shows that the key ended it.
  EXPECT_LT(heard, 2.5) << "stopped well before its end";
  EXPECT_EQ(box.Play(wav, "101", "1", harness::Script().Ticks(10).Key(tui::kKeyUp).Ticks(100)),
            104);
  EXPECT_LT(SoundingSeconds(box.Heard().left), 2.5);
}

// The mixer's master volume (in the machine segment) reaches the digitized
// sound: 40 levels lower is 10 dB quieter.
TEST(HeardDigitized, TheMixersVolumeChangesTheLevel) {
  PlayerSandbox box;
  box.InstallRealDrivers();
  std::string wav = box.Write("SND/A.WAV", WavFile(Sine(440, 0.5, 22050), 22050, 1, 16));
  EXPECT_EQ(box.Play(wav), 101);
  double loud = Rms(SoundingPart(box.Heard().left));
  // A sine of half amplitude has an RMS of 0.5 / sqrt(2) = 0.354. Four mixer levels make 1 dB, so
  // 0xF0, 15 below the top, takes off 3.75 dB and leaves about 0.23.
  EXPECT_NEAR(loud, 0.5 / std::sqrt(2) * std::pow(10, (0xF0 - 255) / 80.0), 0.01);
  // Set between two plays in one sandbox, so the ratio depends on the mixer alone: 40 levels are
  // 10 dB, a factor of 0.316.
  host::Machine().mixer.masterLeft = host::Machine().mixer.masterRight = 0xF0 - 40;
  EXPECT_EQ(box.Play(wav), 101);
  EXPECT_NEAR(Rms(SoundingPart(box.Heard().left)) / loud, std::pow(10, -0.5), 0.02);
}

TEST(HeardDigitized, HostileFilesAreUnableToPlay) {
  std::string wav = WavFile(Sine(440, 0.2, 8000), 8000, 1, 16);
  // Overwrites bytes in a copy of the good file without changing its size, so just the one header
  // field is wrong: the channel count at offset 22 or the sample rate at 24.
  auto with = [&](size_t at, const std::string& bytes) {
    return std::string(wav).replace(at, bytes.size(), bytes);
  };
  // The cuts fall inside the headers: 30 bytes end within the WAV format chunk, and 24 are short
  // of the 26-byte VOC header.
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"EMPTY.WAV", ""},
      {"TRUNC.WAV", wav.substr(0, 30)},
      {"JUNK.WAV", std::string(5000, '\x33')},
      {"RATE0.WAV", with(24, Le32(0))},
      {"CHAN0.WAV", with(22, Le16(0))},
      {"JUNK.VOC", std::string(5000, '\x44')},
      {"ADPCM.VOC",
       VocWriter().Block(1, std::string("\xA6\x02", 2) + std::string(800, 'x')).File()},
      {"TRUNC.VOC", VocWriter().Sound8(Sine(440, 0.2, 8000), 8000).File().substr(0, 24)},
      {"A.WAV.VOC", wav},  // a WAV file under the VOC name
  };
  PlayerSandbox box;
  box.InstallRealDrivers();
  for (const Case& c : cases) {
    std::string path = box.Write(std::string("SND/") + c.name, c.file);
    // The sandbox is shared by the cases, so beeps are counted from here. Key 13, Enter, closes
    // the window; a second beep would mean that something else complained too.
    size_t beeps = harness::Beeps().size();
    EXPECT_EQ(box.Play(path, "101", "1", harness::Script().Key(13)), 102) << c.name;
    EXPECT_EQ(harness::Beeps().size(), beeps + 1) << "only the Unable window: " << c.name;
  }
  // Damage after the start of the sound plays what comes before it.
  std::string cut = VocWriter().Sound8(Sine(440, 1, 8000), 8000).File();
  // Half the file keeps the header and nearly 4000 of the 8000 samples, about 0.5 s, though the
  // block still states its full length and the end block is gone. That counts as a normal end,
  // 101.
  EXPECT_EQ(box.Play(box.Write("SND/CUT.VOC", cut.substr(0, cut.size() / 2))), 101);
  EXPECT_NEAR(SoundingSeconds(box.Heard().left), 0.5, 0.05);
}

// An endless repeat of nothing, before the mend, kept the driver decoding
// and its status set for ever.
TEST(HeardDigitized, AnEndlessRepeatOfNothingEnds) {
  PlayerSandbox box;
  box.InstallRealDrivers();
  // A count of 0xFFFF repeats for ever, and the text block inside gives no samples. Only the 0.3 s
  // of tone before it may be heard, and the status must still return to 0 for the player to finish
  // with 101.
  std::string file = VocWriter()
                         .Sound8(Sine(440, 0.3, 8000), 8000)
                         .RepeatStart(0xFFFF)
                         .Text("x")
                         .RepeatEnd()
                         .File();
  EXPECT_EQ(box.Play(box.Write("SND/LOOP.VOC", file)), 101);
  EXPECT_NEAR(SoundingSeconds(box.Heard().left), 0.3, 0.03);
}

}  // namespace
}  // namespace player::testing
