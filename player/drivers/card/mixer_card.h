// The mixer driver as AUXDRV.DRV offers it: version, BLASTER check, open and
// close, and the master volume, bass and treble of both channels, read and
// set as 16-bit words (left level in the high byte). The levels are the
// card's, kept in the machine segment for the session.
#pragma once

#include <cstdint>

#include "player/drivers/driver_abi.h"

namespace sound {

constexpr uint16_t kMixerDriverVersion = 0x0302;

class MixerCard {
 public:
  uint16_t Call(uint16_t function, DriverRegs& regs);

 private:
  bool blasterAccepted_ = false;
};

}  // namespace sound
