// The BLASTER text read as a card's driver reads it: fields of a letter and
// a number separated by blanks, "A220 I5 D1 H5 P330 T6". The port (A, hex),
// interrupt (I) and DMA channel (D) must be there and fit a Sound Blaster;
// the high DMA channel (H), MIDI port (P, hex) and card type (T) must fit
// when they are there; other letters are passed over.
#pragma once

#include <cstdint>
#include <string_view>

#include "player/drivers/driver_abi.h"

namespace sound {

struct BlasterSettings {
  int port = -1;
  int irq = -1;
  int dma = -1;
  int highDma = -1;
  int midiPort = -1;
  int type = -1;
};

bool ReadBlaster(std::string_view text, BlasterSettings& settings);

// The zero-terminated BLASTER text at a linear address of the caller's
// memory (at most 255 characters), read as above.
bool BlasterAt(const DriverRegs& regs, uint32_t linear);

}  // namespace sound
