// CTVDSK.DRV: Creative voice files (VOC) played from disk.
#include "player/drivers/digitized/digitized_card.h"
#include "player/drivers/driver_abi.h"

namespace {

// The card compares calls with these numbers. They hold for this driver only: 0x04 is the speaker
// here but the end in CTWDSK.DRV.
sound::DigitizedCard card({.query = 0x1B,
                           .blaster = 0x1A,
                           .init = 0x26,
                           .status = 0x1E,
                           .diskBuffer = 0x1C,
                           .dmaBuffer = 0x1D,
                           .speaker = 0x04,
                           .start = 0x21,
                           .stop = 0x22,
                           .end = 0x09},
                          sound::SoundFileKind::kVoice);

}  // namespace

// AX carries an argument in and the result out; Call reads it before it is overwritten.
TAMBRIL_SOUND_DRIVER_ENTRY(uint16_t function, sound::DriverRegs* regs) {
  regs->ax = card.Call(function, *regs);
  return regs->ax;
}
