/*
 * Walks a sorted list of events against a clock that the output drives. Advance turns real seconds
 * into ticks and passes what is due to Dispatch, which handles tempo itself and sends the rest to
 * the sink. Notes go through a table, indexed by song channel and key, of what really sounds, so
 * their ends match their starts even if map or transposition changed in between. There is no
 * locking here: the caller must keep other threads out during a call.
 */
#include "player/drivers/midi/midi_sequencer.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

constexpr int kTempoStepLimit = 20;

}  // namespace

void MidiSequencer::SetTempoStep(int step) {
  step = std::clamp(step, -kTempoStepLimit, kTempoStepLimit);
  // Step 10 gives 2 to the power 0.5, about 1.41 times the speed.
  speed_ = std::pow(2.0, step / 20.0);
}

int MidiSequencer::OutputChannel(int channel) const {
  switch (map_) {
    case kMapExtended:
      return channel <= 9 ? channel : -1;
    case kMapBasic:
      // Channels count from 0 here: 12 to 14 pass unchanged, 15 becomes 9, and lower ones are
      // dropped.
      if (channel < 12) return -1;
      return channel == 15 ? kDrumChannel : channel;
    default:
      return channel;
  }
}

void MidiSequencer::SetMap(int map) {
  map_ = map;
  for (int channel = 0; channel < 16; ++channel) {
    int out = OutputChannel(channel);
    for (int key = 0; key < 128; ++key) {
      Sounding& s = sounding_[channel][key];
      // A note also ends when its channel is merely moved: going from General to Basic, one
      // sounding on 15 would now belong on 9. NoteOff uses the stored channel, so the end still
      // reaches 15.
      if (s.channel >= 0 && s.channel != out) NoteOff(channel, key, 0);
    }
  }
}

double MidiSequencer::SecondsPerTick() const {
  if (song_.ticksPerQuarter == 0) return 1.0 / song_.ticksPerSecond;
  // At the default tempo and 480 ticks a quarter note this is 0.5 / 480, about 1.04 ms.
  return tempo_ / 1e6 / song_.ticksPerQuarter;
}

void MidiSequencer::Advance(double seconds) {
  double songSeconds = seconds * speed_;
  while (songSeconds > 0) {
    // After the last event the song runs on to endTick, so a closing rest is kept.
    uint64_t target = next_ < song_.events.size() ? song_.events[next_].tick : song_.endTick;
    if (static_cast<double>(target) <= tick_ && next_ >= song_.events.size()) {
      tick_ = static_cast<double>(song_.endTick);
      return;
    }
    // Worked out anew for each stop, so a tempo event governs the time from its own tick on.
    double needed = (static_cast<double>(target) - tick_) * SecondsPerTick();
    if (needed > songSeconds) {
      // The position keeps fractions: 2 ms at 480 ticks a quarter note and the default tempo adds
      // 1.92 ticks, which whole ticks would lose at each call.
      tick_ += songSeconds / SecondsPerTick();
      return;
    }
    songSeconds -= std::max(needed, 0.0);
    tick_ = std::max(tick_, static_cast<double>(target));
    while (next_ < song_.events.size() && song_.events[next_].tick <= target)
      Dispatch(song_.events[next_++]);
  }
}

bool MidiSequencer::Ended() const {
  return next_ >= song_.events.size() && tick_ >= static_cast<double>(song_.endTick);
}

void MidiSequencer::Dispatch(const MidiEvent& e) {
  if (e.status == kTempoEvent) {
    tempo_ = e.value;
    return;
  }
  if (e.status == 0xF0 || e.status == 0xF7) {
    sink_.SysEx(song_.sysex.data() + e.value, e.length);
    return;
  }
  int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x90:
      // A note-on of velocity 0 is a note-off by the MIDI standard; 64 is the customary release
      // velocity when none is given.
      if (e.data2 > 0) return NoteOn(channel, e.data1, e.data2);
      return NoteOff(channel, e.data1, 64);
    case 0x80:
      return NoteOff(channel, e.data1, e.data2);
    case 0xA0: {
      const Sounding& s = sounding_[channel][e.data1];
      if (s.channel >= 0) sink_.Send(static_cast<uint8_t>(0xA0 | s.channel), s.key, e.data2);
      return;
    }
    default: {
      int out = OutputChannel(channel);
      if (out >= 0) sink_.Send(static_cast<uint8_t>((e.status & 0xF0) | out), e.data1, e.data2);
    }
  }
}

void MidiSequencer::NoteOn(int channel, int key, int velocity) {
  int out = OutputChannel(channel);
  if (out < 0) return;
  // The table has one entry for a key, so the old note must end before it is overwritten, or its
  // note-off would be lost.
  if (sounding_[channel][key].channel >= 0) NoteOff(channel, key, 64);  // struck again
  int sounds = out == kDrumChannel ? key : key + transpose_;
  // Key 120 raised by 12 would be 132 and is not played; its table entry stays silent, so its
  // note-off later does nothing.
  if (sounds < 0 || sounds > 127) return;
  sounding_[channel][key] = {static_cast<int8_t>(out), static_cast<uint8_t>(sounds)};
  sink_.Send(static_cast<uint8_t>(0x90 | out), static_cast<uint8_t>(sounds),
             static_cast<uint8_t>(velocity));
}

void MidiSequencer::NoteOff(int channel, int key, int velocity) {
  Sounding& s = sounding_[channel][key];
  // Lets Silence and SetMap call this for keys that may not be sounding, and drops the end of
  // notes that were never let through.
  if (s.channel < 0) return;
  sink_.Send(static_cast<uint8_t>(0x80 | s.channel), s.key, static_cast<uint8_t>(velocity));
  s = {};
}

void MidiSequencer::Silence() {
  for (int channel = 0; channel < 16; ++channel)
    for (int key = 0; key < 128; ++key) NoteOff(channel, key, 0);
}

}  // namespace sound
