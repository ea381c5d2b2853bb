// CTWDSK.DRV: wave files (WAV) played from disk.
#include "player/drivers/digitized/digitized_card.h"
#include "player/drivers/driver_abi.h"

namespace {

// The same card class as for voice files, told apart by these numbers and the file kind. Zero is a
// real function here, the BLASTER check.
sound::DigitizedCard card({.query = 0x01,
                           .blaster = 0x00,
                           .init = 0x03,
                           .status = 0x08,
                           .diskBuffer = 0x02,
                           .dmaBuffer = 0x05,
                           .speaker = 0x0A,
                           .start = 0x0B,
                           .stop = 0x0F,
                           .end = 0x04},
                          sound::SoundFileKind::kWave);

}  // namespace

// The result goes back both in AX and as the return value.
TAMBRIL_SOUND_DRIVER_ENTRY(uint16_t function, sound::DriverRegs* regs) {
  regs->ax = card.Call(function, *regs);
  return regs->ax;
}
