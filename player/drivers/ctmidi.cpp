// CTMIDI.DRV: standard MIDI files played from memory on the internal synth
// (FluidSynth) or an external one (an ALSA sequencer port).
#include "player/drivers/driver_abi.h"
#include "player/drivers/midi/midi_card.h"

namespace {

sound::MidiCard card;

}  // namespace

TAMBRIL_SOUND_DRIVER_ENTRY(uint16_t function, sound::DriverRegs* regs) {
  regs->ax = card.Call(function, *regs);
  return regs->ax;
}
