// The MIDI driver as CTMIDI.DRV offers it: version, BLASTER check, synth and
// map choice, initialise, reset, the status word, a song prepared from an
// image in the caller's memory, start, stop, pause and resume, and the map,
// tempo and transposition while it plays.
#pragma once

#include <cstdint>
#include <memory>

#include "player/drivers/driver_abi.h"
#include "player/drivers/midi/midi_file.h"
#include "player/drivers/midi/midi_output.h"
#include "player/drivers/midi/midi_sequencer.h"

namespace sound {

constexpr uint16_t kMidiDriverVersion = 0x0102;

class MidiCard {
 public:
  MidiCard() = default;
  ~MidiCard() { End(); }
  MidiCard(const MidiCard&) = delete;
  MidiCard& operator=(const MidiCard&) = delete;

  uint16_t Call(uint16_t function, DriverRegs& regs);

 private:
  uint16_t Blaster(DriverRegs& regs);
  uint16_t ChooseSynth(DriverRegs& regs);
  uint16_t Init(DriverRegs& regs);
  uint16_t Reset();
  uint16_t SetStatus(DriverRegs& regs);
  uint16_t Prepare(DriverRegs& regs);
  uint16_t Start();
  uint16_t Stop();
  uint16_t Pause(bool paused);
  uint16_t SetMap(int map);
  uint16_t SetTempo(int step);
  uint16_t SetTranspose(int semitones);
  uint16_t End();

  bool blasterAccepted_ = false;
  int synth_ = 1;
  int map_ = kMapGeneral;
  int tempo_ = 0;
  int transpose_ = 0;
  std::unique_ptr<MidiOutput> output_;
  uint16_t* status_ = nullptr;
  MidiSong song_;
  bool prepared_ = false;
  std::unique_ptr<MidiSequencer> sequencer_;
};

}  // namespace sound
