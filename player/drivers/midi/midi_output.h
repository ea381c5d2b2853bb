// Where a song plays: the internal synth (FluidSynth on the card's audio
// output) or an external synthesizer on an ALSA sequencer port. An output
// drives the sequencer from a thread of its own and sets the status word to
// 0 once the song is over or stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/machine.h"
#include "player/drivers/midi/midi_sequencer.h"

namespace sound {

class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual MidiSink& Sink() = 0;
  // Plays the sequencer; false when the output cannot start.
  virtual bool Start(MidiSequencer& sequencer, uint16_t* status) = 0;
  // Stops the song at once: its notes end, the status word becomes 0.
  virtual void Stop() = 0;
  virtual void Pause(bool paused) = 0;
  // The synthesizer's reset: controllers, programs and notes as at power-on.
  virtual void Reset() = 0;
  // Runs change while the playing thread keeps off the sequencer.
  virtual void Locked(const std::function<void()>& change) = 0;
};

// FluidSynth with a General MIDI sound font; null (nothing started) when
// there is no audio or no sound font.
std::unique_ptr<MidiOutput> OpenInternalSynth(host::MixerLevels* mixer);
// The first synthesizer port of the ALSA sequencer (or TAMBRIL_MIDI_PORT);
// null when there is none.
std::unique_ptr<MidiOutput> OpenExternalSynth();

inline void SetStatusWord(uint16_t* status, uint16_t value) {
  if (status != nullptr) __atomic_store_n(status, value, __ATOMIC_RELEASE);
}

}  // namespace sound
