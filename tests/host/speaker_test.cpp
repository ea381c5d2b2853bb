#include "host/speaker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "host/machine.h"
#include "host/tone.h"

namespace {

TEST(SpeakerTest, TonesAreLoggedEvenWhenSilent) {
  setenv("TAMBRIL_BEEP", "off", 1);
  host::ResetMachineForTest();
  host::SpeakerTone(2000, 50);
  host::SpeakerTone(330, 100);
  const host::MachineSegment& m = host::Machine();
  ASSERT_EQ(m.beepCount, 2u);
  EXPECT_EQ(m.beepLog[0].freq, 2000);
  EXPECT_EQ(m.beepLog[1].ms, 100);
}

// SDL's disk driver writes what the sound device would play into a file.
TEST(SpeakerTest, RealToneReachesTheSoundDevice) {
  char path[] = "/tmp/tambril-tone-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  ASSERT_TRUE(host::PlayTone(1000, 100));
  struct stat st;
  ASSERT_EQ(stat(path, &st), 0);
  EXPECT_GE(st.st_size, 22050 * 2 / 10);  // 100 ms of 16-bit samples at least
  unlink(path);
}

}  // namespace
