// libFuzzer target: the MIDI file reader on any image (plain or RMID), and
// the sequencer playing what it read at every tempo step, transposition and
// map, into a sink that checks every message it gets.
#include <cstdint>
#include <cstdlib>

#include "player/drivers/midi/midi_file.h"
#include "player/drivers/midi/midi_sequencer.h"

namespace {

class CheckingSink : public sound::MidiSink {
 public:
  void Send(uint8_t status, uint8_t d1, uint8_t d2) override {
    if (status < 0x80 || status > 0xEF || d1 > 127 || d2 > 127) std::abort();
  }
  void SysEx(const uint8_t* data, size_t length) override {
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i) sum = sum + data[i];  // every byte is readable
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sound::MidiSong song;
  if (!sound::ParseMidiFile(data, size, song)) return 0;
  if (song.events.size() > size) std::abort();  // an event takes a byte at least
  CheckingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  int step = size % 41 - 20;
  sequencer.SetTempoStep(step);
  sequencer.SetTranspose(static_cast<int>(size % 25) - 12);
  sequencer.SetMap(static_cast<int>(size % 3));
  // An hour of song in steps of a tenth of a second; a longer song is cut.
  for (int i = 0; i < 36000 && !sequencer.Ended(); ++i) {
    sequencer.Advance(0.1);
    if (i == 10) sequencer.SetTranspose(12), sequencer.SetMap(2);
  }
  sequencer.Silence();
  return 0;
}
