// Plays a song's events in time to a MIDI output: the tempo map of the file,
// the player's tempo step (speed 2 to the power step/20: half speed at -20,
// double at 20, never standing still), transposition and the channel maps.
//
// Transposition moves every note but the drum channel's by the semitones
// set when the note starts; the note remembers its key, so that its end and
// its pressure reach the key that sounds even when the transposition changes
// meanwhile, and a key moved outside 0 to 127 is not played. The maps let
// through all 16 channels (General), channels 1 to 10 (Extended), or 13 to
// 16 with 16 as the drum channel (Basic).
#pragma once

#include <cstddef>
#include <cstdint>

#include "player/drivers/midi/midi_file.h"

namespace sound {

// Where the sequencer's messages go.
class MidiSink {
 public:
  virtual ~MidiSink() = default;
  // A channel message (status 80h to EFh with its data bytes).
  virtual void Send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
  // System exclusive: F0h ... F7h, or the raw bytes of an F7h escape.
  virtual void SysEx(const uint8_t* data, size_t length) = 0;
};

enum MidiMap : int { kMapGeneral = 0, kMapExtended = 1, kMapBasic = 2 };
constexpr int kDrumChannel = 9;  // channel 10

class MidiSequencer {
 public:
  MidiSequencer(const MidiSong& song, MidiSink& sink) : song_(song), sink_(sink) {}

  void SetTempoStep(int step);
  double Speed() const { return speed_; }
  void SetTranspose(int semitones) { transpose_ = semitones; }
  // Notes that the new map no longer lets through are ended.
  void SetMap(int map);

  // Plays what falls due in the next `seconds` of real time.
  void Advance(double seconds);
  // The song has played to its end.
  bool Ended() const;
  // Ends every sounding note.
  void Silence();

 private:
  void Dispatch(const MidiEvent& event);
  void NoteOn(int channel, int key, int velocity);
  void NoteOff(int channel, int key, int velocity);
  // The output channel of a song channel under the map, or -1.
  int OutputChannel(int channel) const;
  double SecondsPerTick() const;

  struct Sounding {
    int8_t channel = -1;  // output channel, -1 when silent
    uint8_t key = 0;
  };

  const MidiSong& song_;
  MidiSink& sink_;
  size_t next_ = 0;
  double tick_ = 0;
  uint32_t tempo_ = kDefaultTempo;
  double speed_ = 1;
  int transpose_ = 0;
  int map_ = kMapGeneral;
  Sounding sounding_[16][128];
};

}  // namespace sound
