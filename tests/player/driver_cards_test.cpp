// The real drivers' cards called directly with register blocks: every
// pointer into the caller's memory is checked, the DMA buffer must lie in one
// 64 KB page, a file that is no sound does not start, and the MIDI image is
// held to the length it comes with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/machine.h"
#include "player/drivers/digitized/digitized_card.h"
#include "player/drivers/midi/midi_card.h"
#include "tests/player/sound_writers.h"

namespace player::testing {
namespace {

// Drives the two card classes directly, with no player between: a test fills a register block,
// names a function by number and checks whether the result is zero. The fixture's byte vector
// stands for the caller's first megabyte, and far pointers and linear addresses in the registers
// index into it. Calls build on one another: BLASTER text first, then initialise, status and
// buffers or song image, and end last. Refused calls are mixed in with accepted ones, so a card
// must also stay usable after an error.
constexpr uint32_t kMemory = 0x100000;
constexpr uint16_t kDataSeg = 0x1000;

class Card : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's disk driver writes the sound to a file, here /dev/null, so the tests need no sound
    // hardware.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // The BLASTER text goes to linear 0x10100, which the tests pass as segment 0x1000, offset
    // 0x100.
    std::strcpy(reinterpret_cast<char*>(&memory_[kDataSeg * 16 + 0x100]), "A220 I5 D1");
  }
  sound::DriverRegs Regs() {
    sound::DriverRegs r{};
    r.memory = memory_.data();
    r.memorySize = kMemory;
    r.mixer = &mixer_;
    r.ds = r.es = kDataSeg;
    return r;
  }
  // Puts a far pointer in DX:AX: segment 0x1000 with offset 0x20 means linear 0x10000 + 0x20 =
  // 0x10020.
  sound::DriverRegs Far(uint16_t seg, uint16_t off) {
    sound::DriverRegs r = Regs();
    r.dx = seg;
    r.ax = off;
    return r;
  }
  std::vector<uint8_t> memory_ = std::vector<uint8_t>(kMemory, 0);
  host::MixerLevels mixer_ = host::kMixerDefaults;
};

// CTVDSK.DRV's numbers.
sound::DigitizedCard VoiceCard() {
  return sound::DigitizedCard({0x1B, 0x1A, 0x26, 0x1E, 0x1C, 0x1D, 0x04, 0x21, 0x22, 0x09},
                              sound::SoundFileKind::kVoice);
}

TEST_F(Card, TheDigitizedDriverChecksEveryPointer) {
  sound::DigitizedCard card = VoiceCard();
  sound::DriverRegs r = Regs();
  EXPECT_NE(card.Call(0x26, r), 0) << "no initialise before BLASTER";
  r = Far(kDataSeg, 0x100);
  ASSERT_EQ(card.Call(0x1A, r), 0);
  r = Regs();
  ASSERT_EQ(card.Call(0x26, r), 0);
  // 0xFFFF0 + 0xFFFE = 0x10FFEE, beyond the 0x100000 bytes that the block declares.
  r = Far(0xFFFF, 0xFFFE);  // past the first megabyte
  r.cx = 1;
  EXPECT_NE(card.Call(0x1B, r), 0) << "version query to no memory";
  r = Far(kDataSeg, 0x10);
  r.cx = 1;
  ASSERT_EQ(card.Call(0x1B, r), 0);
  uint32_t version;
  std::memcpy(&version, &memory_[kDataSeg * 16 + 0x10], 4);
  EXPECT_EQ(version, 0x0305u);
  // 0xFFFF0 + 0x10 = 0x100000, the first address past the end, so an off-by-one in the bounds
  // check shows here.
  r = Far(0xFFFF, 0x0010);
  r.cx = 1;
  EXPECT_NE(card.Call(0x1E, r), 0) << "status byte outside memory";
  r = Far(kDataSeg, 0x20);
  r.cx = 1, r.si = 5;
  EXPECT_NE(card.Call(0x1E, r), 0) << "no such I/O handle";
  r = Far(0xF800, 0);  // 64 KB from F8000h runs past the megabyte
  r.cx = 16;
  EXPECT_NE(card.Call(0x1C, r), 0) << "disk buffer outside memory";
  // A DMA buffer of 4 units (16384 bytes) across 60000h is refused; the
  // upper half of the caller's block, 16399 bytes on, lies in one page.
  uint32_t lower = 0x5E000;
  // The DMA address is linear, high word in DX and low word in AX, unlike the segment and offset
  // that Far() fills in. From 0x5E000 the buffer would end at 0x62000, across the page border at
  // 0x60000.
  r = Regs();
  r.cx = 4, r.dx = static_cast<uint16_t>(lower >> 16), r.ax = static_cast<uint16_t>(lower & 0xFFFF);
  EXPECT_NE(card.Call(0x1D, r), 0);
  uint32_t upper = lower + 16399;
  // 0x5E000 + 0x400F = 0x6200F, and 16384 bytes from there end at 0x6600F, inside the page.
  r.dx = static_cast<uint16_t>(upper >> 16), r.ax = static_cast<uint16_t>(upper & 0xFFFF);
  EXPECT_EQ(card.Call(0x1D, r), 0);
  r = Regs();
  r.dx = 0;
  EXPECT_NE(card.Call(0x21, r), 0) << "start before the status and disk buffer are set";
  r = Regs();
  EXPECT_EQ(card.Call(0x09, r), 0);
}

TEST_F(Card, AFileThatIsNoSoundDoesNotStartAndLeavesTheStatusAt0) {
  sound::DigitizedCard card = VoiceCard();
  sound::DriverRegs r = Far(kDataSeg, 0x100);
  ASSERT_EQ(card.Call(0x1A, r), 0);
  r = Regs();
  ASSERT_EQ(card.Call(0x26, r), 0);
  r = Far(kDataSeg, 0x20);
  r.cx = 1;
  ASSERT_EQ(card.Call(0x1E, r), 0);
  // The 64 KB disk buffer takes 0x60000 to 0x6FFFF and the DMA buffer below starts at 0x70000, so
  // they don't overlap and the start can't be refused for its buffers.
  r = Far(0x6000, 0);
  r.cx = 16;
  ASSERT_EQ(card.Call(0x1C, r), 0);
  r = Regs();
  r.cx = 4, r.dx = 0x0007, r.ax = 0;
  ASSERT_EQ(card.Call(0x1D, r), 0);
  char path[] = "/tmp/tambril-card-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "not a voice file at all", 23), 23);
  r = Regs();
  r.ax = static_cast<uint16_t>(fd), r.dx = 0;
  EXPECT_NE(card.Call(0x21, r), 0);
  // A status left nonzero would look like a sound still playing to a caller that waits for 0.
  EXPECT_EQ(memory_[kDataSeg * 16 + 0x20], 0);
  r = Regs();
  card.Call(0x09, r);
  close(fd);
  unlink(path);
}

TEST_F(Card, TheMidiDriverHoldsTheImageToItsLength) {
  setenv("TAMBRIL_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2", 1);
  if (access("/usr/share/sounds/sf2/TimGM6mb.sf2", R_OK) != 0)
    GTEST_SKIP() << "no small sound font";
  sound::MidiCard card;
  sound::DriverRegs r = Far(kDataSeg, 0x100);
  ASSERT_EQ(card.Call(0x02, r), 0);
  r = Regs();
  ASSERT_EQ(card.Call(0x03, r), 0);
  r = Far(kDataSeg, 0x21);
  EXPECT_NE(card.Call(0x07, r), 0) << "a status word at an odd address";
  r = Far(kDataSeg, 0x20);
  ASSERT_EQ(card.Call(0x07, r), 0);
  std::string song = SingleNoteSong(69);
  std::memcpy(&memory_[0x30000], song.data(), song.size());
  // The image's length is split over CX:SI, high word first, so 0x20000 gives CX 2 and SI 0. The
  // shift by 4 turns a linear address into a segment and needs a multiple of 16.
  auto prepare = [&](uint32_t at, uint32_t length) {
    sound::DriverRegs p = Far(static_cast<uint16_t>(at >> 4), 0);
    p.cx = static_cast<uint16_t>(length >> 16), p.si = static_cast<uint16_t>(length & 0xFFFF);
    return card.Call(0x08, p);
  };
  EXPECT_NE(prepare(0x30000, 0), 0) << "no image";
  EXPECT_NE(prepare(0xF0000, 0x20000), 0) << "an image running past memory";
  // A MIDI header chunk takes 14 bytes. The whole song is in memory, so only the stated length can
  // reveal the cut.
  EXPECT_NE(prepare(0x30000, 13), 0) << "a header cut by the length";
  EXPECT_EQ(prepare(0x30000, static_cast<uint32_t>(song.size())), 0);
  r = Regs();
  // The negative step travels as a 16-bit two's complement value, 0xFFEB for -21.
  r.ax = static_cast<uint16_t>(-21);
  EXPECT_NE(card.Call(0x0F, r), 0) << "tempo step below -20";
  r.ax = 13;
  EXPECT_NE(card.Call(0x10, r), 0) << "transposition above 12";
  r.ax = 3;
  EXPECT_NE(card.Call(0x0E, r), 0) << "no map 3";
  r = Regs();
  EXPECT_EQ(card.Call(0x04, r), 0);
}

}  // namespace
}  // namespace player::testing
