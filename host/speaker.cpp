#include "host/speaker.h"

#include <time.h>

#include <cstdlib>
#include <cstring>

#include "host/clock.h"
#include "host/machine.h"
#include "host/terminal/terminal.h"
#include "host/tone.h"

namespace host {
namespace {

enum class BeepMode { kBell, kTone, kOff };

BeepMode Mode() {
  const char* mode = std::getenv("TAMBRIL_BEEP");
  if (mode && std::strcmp(mode, "off") == 0) return BeepMode::kOff;
  if (mode && std::strcmp(mode, "tone") == 0) return BeepMode::kTone;
  return BeepMode::kBell;
}

// A fixed clock is a test's: its beeps are logged, not waited for.
void Sleep(int ms) {
  if (ms <= 0 || ClockFixed()) return;
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {
  }
}

}  // namespace

void SpeakerTone(int freq, int ms) {
  MachineSegment& m = Machine();
  m.beepLog[m.beepCount % kBeepLogSize] = {static_cast<uint16_t>(freq), static_cast<uint16_t>(ms)};
  ++m.beepCount;
  BeepMode mode = Mode();
  if (mode == BeepMode::kOff) return;
  // Without a sound device the tone falls back to the bell.
  if (mode == BeepMode::kTone && PlayTone(freq, ms)) return;
  TerminalWrite("\a", 1);
  Sleep(ms);
}

void SpeakerPause(int ms) {
  if (Mode() == BeepMode::kOff) return;
  Sleep(ms);
}

}  // namespace host
