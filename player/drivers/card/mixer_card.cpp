/*
 * Answers the mixer calls by function number, working directly on the levels that regs.mixer
 * points to. The version is given at any time; the level functions fail until function 0x1D has
 * accepted a BLASTER text and while there are no levels to work on. A later check that fails shuts
 * them again.
 */
#include "player/drivers/card/mixer_card.h"

#include "host/machine.h"
#include "player/drivers/card/blaster_check.h"

namespace sound {
namespace {

constexpr uint16_t kOk = 0;
constexpr uint16_t kFailed = 1;

// Each byte is loaded atomically on its own, not the two as one. Left 0x12 and right 0x34 give
// 0x1234.
uint16_t Pair(const uint8_t& left, const uint8_t& right) {
  return static_cast<uint16_t>(__atomic_load_n(&left, __ATOMIC_RELAXED) << 8 |
                               __atomic_load_n(&right, __ATOMIC_RELAXED));
}

void SetPair(uint8_t& left, uint8_t& right, uint16_t value) {
  __atomic_store_n(&left, static_cast<uint8_t>(value >> 8), __ATOMIC_RELAXED);
  __atomic_store_n(&right, static_cast<uint8_t>(value & 0xFF), __ATOMIC_RELAXED);
}

}  // namespace

uint16_t MixerCard::Call(uint16_t function, DriverRegs& regs) {
  if (function == 0x00) return kMixerDriverVersion;
  // Handled ahead of the test below, since this call is what sets the flag.
  if (function == 0x1D) {
    blasterAccepted_ = BlasterAt(regs, Linear(regs.es, regs.di));
    return blasterAccepted_ ? kOk : kFailed;
  }
  host::MixerLevels* m = regs.mixer;
  if (!blasterAccepted_ || m == nullptr) return kFailed;
  switch (function) {
    case 0x04:  // open the mixer
    case 0x05:  // and close it: the levels stay as they are
      return kOk;
    case 0x06:
      if (regs.ax != 0) return kFailed;
      SetPair(m->masterLeft, m->masterRight, regs.dx);
      return kOk;
    case 0x07:
      return regs.ax == 0 ? Pair(m->masterLeft, m->masterRight) : kFailed;
    case 0x17:
      // For the tone functions AX picks the control: 1 is bass, 0 is treble.
      if (regs.ax == 1) {
        SetPair(m->bassLeft, m->bassRight, regs.dx);
      } else if (regs.ax == 0) {
        SetPair(m->trebleLeft, m->trebleRight, regs.dx);
      } else {
        return kFailed;
      }
      return kOk;
    case 0x18:
      if (regs.ax == 1) return Pair(m->bassLeft, m->bassRight);
      return regs.ax == 0 ? Pair(m->trebleLeft, m->trebleRight) : kFailed;
    default:
      return kFailed;
  }
}

}  // namespace sound
