// AUXDRV.DRV: the card's mixer.
#include "player/drivers/card/mixer_card.h"
#include "player/drivers/driver_abi.h"

namespace {

// One card lives as long as the driver, so an accepted BLASTER check carries over.
sound::MixerCard card;

}  // namespace

TAMBRIL_SOUND_DRIVER_ENTRY(uint16_t function, sound::DriverRegs* regs) {
  regs->ax = card.Call(function, *regs);
  return regs->ax;
}
