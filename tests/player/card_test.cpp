// The card's parts that need no device: the BLASTER check, the mixer
// driver's words and the mixer stage's effect on what is heard.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/machine.h"
#include "player/drivers/card/blaster_check.h"
#include "player/drivers/card/mixer_card.h"
#include "player/drivers/card/mixer_stage.h"

namespace player::testing {
namespace {

TEST(BlasterCheck, TakesWhatACardsDriverTakes) {
  const char* good[] = {"A220 I5 D1 H5 P330 T6", "A240 I7 D3", "a220 i10 d0 t4", "  A220  I5  D1  ",
                        "A220 I5 D1 E620 M220 X9"};
  for (const char* text : good) {
    sound::BlasterSettings s;
    EXPECT_TRUE(sound::ReadBlaster(text, s)) << text;
  }
  sound::BlasterSettings s;
  ASSERT_TRUE(sound::ReadBlaster("A220 I5 D1 H5 P330 T6", s));
  // The ports are read as hexadecimal: "A220" is 0x220, not 220.
  EXPECT_EQ(s.port, 0x220);
  EXPECT_EQ(s.irq, 5);
  EXPECT_EQ(s.highDma, 5);
  EXPECT_EQ(s.midiPort, 0x330);
  const char* bad[] = {"",           "garbage",       "I5 D1",         "A220 D1",
                       "A220 I5",    "A300 I5 D1",    "A225 I5 D1",    "A220 I4 D1",
                       "A220 I5 D2", "A220 I5 D1 H4", "A220 I5 D1 T0", "A220 I5 D1 P",
                       "A22Z I5 D1", "A220, I5, D1",  "A220 I5 D1 ="};
  for (const char* text : bad) EXPECT_FALSE(sound::ReadBlaster(text, s)) << text;
}

// Registers as a program would pass them, all zero but for the memory and the mixer. They only
// point at the caller's levels and memory, which must outlive them.
sound::DriverRegs MixerRegs(host::MixerLevels& levels, uint8_t* memory, uint32_t size) {
  sound::DriverRegs r{};
  r.memory = memory;
  r.memorySize = size;
  r.mixer = &levels;
  return r;
}

TEST(MixerCard, KeepsTheLevelsOfBothChannelsInTheMachine) {
  host::MixerLevels levels = host::kMixerDefaults;
  std::vector<uint8_t> memory(64, 0);
  const char blaster[] = "A220 I5 D1";
  // sizeof counts the closing zero, so the text ends where the driver looks for its end.
  std::copy(blaster, blaster + sizeof blaster, memory.begin() + 16);
  sound::MixerCard card;
  sound::DriverRegs r = MixerRegs(levels, memory.data(), 64);
  EXPECT_EQ(card.Call(0x00, r), 0x0302);
  EXPECT_NE(card.Call(0x07, r), 0xF0F0) << "no levels before BLASTER is accepted";
  r.es = 1, r.di = 0;  // 1:0000 is linear 16
  EXPECT_EQ(card.Call(0x1D, r), 0);
  // Fresh registers, same card: that BLASTER was accepted is remembered by the card, not by the
  // registers.
  r = MixerRegs(levels, memory.data(), 64);
  EXPECT_EQ(card.Call(0x07, r), 0xF0F0);
  // The left level is in the high byte, the right in the low one.
  r.dx = 0x6480;
  EXPECT_EQ(card.Call(0x06, r), 0);
  EXPECT_EQ(levels.masterLeft, 0x64);
  EXPECT_EQ(levels.masterRight, 0x80);
  // ax picks the pair of levels, 0 being treble. Both are written before either is read back, so a
  // card that mixed them up would fail.
  r.ax = 1, r.dx = 0xC8C8;
  EXPECT_EQ(card.Call(0x17, r), 0);
  r.ax = 0, r.dx = 0x7070;
  EXPECT_EQ(card.Call(0x17, r), 0);
  r.ax = 1;
  EXPECT_EQ(card.Call(0x18, r), 0xC8C8);
  r.ax = 0;
  EXPECT_EQ(card.Call(0x18, r), 0x7070);
  EXPECT_EQ(levels.trebleLeft, 0x70);
  r.ax = 2;
  EXPECT_NE(card.Call(0x18, r), 0);
  // A BLASTER text that runs to the end of memory without its zero.
  std::fill(memory.begin(), memory.end(), 'A');
  // From linear 16 there are 48 letters and no zero, so the card must stop at memorySize and
  // refuse.
  r = MixerRegs(levels, memory.data(), 64);
  r.es = 1;
  EXPECT_NE(card.Call(0x1D, r), 0);
}

// The level of a tone after the mixer stage, once it has settled.
double LevelAfter(double freq, const host::MixerLevels& levels) {
  // A new stage for each tone, so that no filter carries over what the last one left in it.
  sound::MixerStage stage(44100);
  std::vector<float> frames(2 * 44100);
  for (size_t i = 0; i < 44100; ++i)
    frames[2 * i] = frames[2 * i + 1] =
        static_cast<float>(0.25 * std::sin(2 * M_PI * freq * i / 44100));
  stage.Process(frames.data(), 44100, levels);
  double sum = 0;
  // The first half second is left out while the filters settle; only the left channel is measured,
  // as both get the same tone.
  for (size_t i = 22050; i < 44100; ++i) sum += frames[2 * i] * frames[2 * i];
  return std::sqrt(sum / 22050);
}

TEST(MixerStage, VolumeBassAndTrebleChangeWhatIsHeard) {
  host::MixerLevels flat = {255, 255, 128, 128, 128, 128};
  double full = LevelAfter(1000, flat);
  // The RMS of a sine is its peak over the root of 2, here about 0.177: flat settings leave the
  // tone as it was.
  EXPECT_NEAR(full, 0.25 / std::sqrt(2), 0.002);
  host::MixerLevels lower = flat;
  lower.masterLeft = lower.masterRight = 215;  // 10 dB down
  EXPECT_NEAR(LevelAfter(1000, lower) / full, std::pow(10, -0.5), 0.01);
  host::MixerLevels bass = flat;
  bass.bassLeft = bass.bassRight = 228;  // 10 dB up
  // 10 dB is a factor of about 3.16. The test asks for 2.5, so the filter need not reach its full
  // gain at 60 Hz, and the next line checks that high tones stay as they were.
  EXPECT_GT(LevelAfter(60, bass), 2.5 * LevelAfter(60, flat));
  EXPECT_NEAR(LevelAfter(8000, bass), LevelAfter(8000, flat), 0.01);
  host::MixerLevels treble = flat;
  treble.trebleLeft = treble.trebleRight = 28;  // 10 dB down
  EXPECT_LT(LevelAfter(12000, treble), 0.45 * LevelAfter(12000, flat));
  EXPECT_NEAR(LevelAfter(100, treble), LevelAfter(100, flat), 0.01);
}

}  // namespace
}  // namespace player::testing
