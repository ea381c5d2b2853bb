// Standard MIDI files of format 0 and 1, plain or in a RIFF RMID wrapper,
// read into one list of timed events with the tracks merged. Only the bytes
// of the image are read: a chunk length that lies is held to the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

struct MidiEvent {
  uint64_t tick;
  uint8_t status;  // a channel message 80h to EFh; F0h or F7h system exclusive; FFh tempo
  uint8_t data1, data2;
  uint32_t value;   // tempo: microseconds a quarter note; system exclusive: offset in sysex
  uint32_t length;  // system exclusive: its length
};

constexpr uint8_t kTempoEvent = 0xFF;
constexpr uint32_t kDefaultTempo = 500000;  // 120 quarter notes a minute

struct MidiSong {
  uint32_t ticksPerQuarter = 0;   // 0 when the file counts in SMPTE time
  double ticksPerSecond = 0;      // SMPTE time
  std::vector<MidiEvent> events;  // in time order
  std::vector<uint8_t> sysex;
  uint64_t endTick = 0;  // the end of the longest track
};

// False for an image that is no MIDI file of format 0 or 1, or has no track.
bool ParseMidiFile(const uint8_t* image, size_t size, MidiSong& song);

}  // namespace sound
