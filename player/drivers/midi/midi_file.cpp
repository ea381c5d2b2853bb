/*
 * Parses a MIDI file image into a song that no longer depends on the image. ParseMidiFile strips a
 * RIFF wrapper if there is one, reads the header and hands each track chunk to a TrackReader,
 * which appends its events with absolute ticks. A final sort by tick merges the tracks. Reading
 * goes through Bytes, whose position stays within its size; smaller readers are cut from larger
 * ones, so a damaged chunk cannot draw bytes from its neighbour. Damage inside a track ends that
 * track but keeps the events read so far.
 */
#include "player/drivers/midi/midi_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sound {
namespace {

// A reader of the image's bytes that never reads past its end.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Cannot wrap, as at_ never passes size_: the other methods test what is left before they move
  // it.
  size_t Left() const { return size_ - at_; }
  bool AtEnd() const { return at_ >= size_; }
  bool U8(uint8_t& v) {
    if (at_ >= size_) return false;
    v = data_[at_++];
    return true;
  }
  bool Peek(uint8_t& v) const {
    if (at_ >= size_) return false;
    v = data_[at_];
    return true;
  }
  bool BigEndian(int count, uint32_t& v) {
    // Tested before anything is read, so a failure leaves position and v alone. count may be at
    // most 4, the width of v.
    if (Left() < static_cast<size_t>(count)) return false;
    v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | data_[at_++];
    return true;
  }
  bool LittleU32(uint32_t& v) {
    if (Left() < 4) return false;
    v = data_[at_] | data_[at_ + 1] << 8 | data_[at_ + 2] << 16 |
        static_cast<uint32_t>(data_[at_ + 3]) << 24;
    at_ += 4;
    return true;
  }
  // A variable-length number of at most four bytes.
  bool Variable(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!U8(b)) return false;
      // Seven bits a byte, the high bit meaning that more follow: 81h 48h gives 1 * 128 + 72 =
      // 200. A fourth byte that still has its high bit set is refused.
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Id(std::string_view id) {
    // Moves on only when the four characters match, so a caller can try one name and then skip or
    // try another. id must have at least four.
    if (Left() < 4 || std::memcmp(data_ + at_, id.data(), 4) != 0) return false;
    at_ += 4;
    return true;
  }
  // The next length bytes as a reader of their own, held to the image.
  Bytes Take(size_t length) {
    length = std::min(length, Left());
    Bytes part(data_ + at_, length);
    at_ += length;
    return part;
  }
  const uint8_t* Here() const { return data_ + at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Meant for channel messages, 80h to EFh; ReadEvent sends the others to ReadSystem before asking.
int DataBytesOf(uint8_t status) {
  uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

class TrackReader {
 public:
  TrackReader(Bytes track, MidiSong& song) : track_(track), song_(song) {}

  // Reads events up to the end of the track or the first damage.
  void Read() {
    uint64_t tick = 0;
    while (!track_.AtEnd()) {
      uint32_t delta = 0;
      if (!track_.Variable(delta)) break;
      // Deltas count from the event before. The sum is taken before the event is read, so the wait
      // ahead of the end-of-track mark counts towards endTick.
      tick += delta;
      if (!ReadEvent(tick)) break;
    }
    song_.endTick = std::max(song_.endTick, tick);
  }

 private:
  // False at the end of the track or when it makes no sense any more.
  bool ReadEvent(uint64_t tick) {
    uint8_t first;
    // Looked at without being consumed, because under running status this byte is already data:
    // after 90 3C 64, a delta and then 3E 64 is another note-on of status 90h.
    if (!track_.Peek(first)) return false;
    if (first & 0x80) {
      track_.U8(first);
      if (first >= 0xF0) return ReadSystem(tick, first);
      running_ = first;
    } else if (running_ == 0) {
      return false;
    }
    uint8_t d1 = 0, d2 = 0;
    if (!track_.U8(d1)) return false;
    if (DataBytesOf(running_) == 2 && !track_.U8(d2)) return false;
    // The masks hold the data below 128, which the sequencer relies on when it indexes its table
    // of 128 keys.
    song_.events.push_back(
        {tick, running_, static_cast<uint8_t>(d1 & 0x7F), static_cast<uint8_t>(d2 & 0x7F), 0, 0});
    return true;
  }

  bool ReadSystem(uint64_t tick, uint8_t status) {
    running_ = 0;  // system exclusive and meta events cancel running status
    if (status == 0xF0 || status == 0xF7) {
      uint32_t length = 0;
      if (!track_.Variable(length) || length > track_.Left()) return false;
      // An offset and not a pointer, since the vector moves its bytes as it grows.
      auto offset = static_cast<uint32_t>(song_.sysex.size());
      // The file's length does not count the F0h, so it is put back in front here. An F7h escape
      // is stored as its bare bytes.
      if (status == 0xF0) song_.sysex.push_back(0xF0);
      song_.sysex.insert(song_.sysex.end(), track_.Here(), track_.Here() + length);
      track_.Take(length);
      auto stored = static_cast<uint32_t>(song_.sysex.size()) - offset;
      song_.events.push_back({tick, status, 0, 0, offset, stored});
      return true;
    }
    if (status != 0xFF) return false;
    uint8_t type = 0;
    uint32_t length = 0;
    if (!track_.U8(type) || !track_.Variable(length) || length > track_.Left()) return false;
    // Taking the data moves the track past it whatever the type, so unknown meta events are
    // skipped.
    Bytes data = track_.Take(length);
    if (type == 0x2F) return false;  // end of track
    uint32_t tempo = 0;
    // A tempo of 0 is left out: a tick would last no time, and the song would rush to the next
    // tempo change.
    if (type == 0x51 && length == 3 && data.BigEndian(3, tempo) && tempo > 0)
      song_.events.push_back({tick, kTempoEvent, 0, 0, tempo, 0});
    return true;
  }

  Bytes track_;
  MidiSong& song_;
  uint8_t running_ = 0;
};

bool ReadDivision(uint16_t division, MidiSong& song) {
  if (!(division & 0x8000)) {
    song.ticksPerQuarter = division;
    return division != 0;
  }
  // The high byte is the negated frame rate: E728h gives 25 frames of 40 ticks, or 1000 ticks a
  // second. ticksPerQuarter stays 0, by which the sequencer recognises this kind of time.
  int framesPerSecond = -static_cast<int8_t>(division >> 8);
  int ticksPerFrame = division & 0xFF;
  if (ticksPerFrame == 0) return false;
  switch (framesPerSecond) {
    case 24:
    case 25:
    case 30:
      song.ticksPerSecond = framesPerSecond * ticksPerFrame;
      return true;
    case 29:
      // 29 stands for the 30 drop-frame rate, which really runs at 29.97.
      song.ticksPerSecond = 29.97 * ticksPerFrame;
      return true;
    default:
      return false;
  }
}

// The standard MIDI file inside a RIFF RMID file: its "data" chunk.
bool Unwrap(Bytes& bytes) {
  uint32_t riffSize = 0;
  if (!bytes.Id("RIFF") || !bytes.LittleU32(riffSize) || !bytes.Id("RMID")) return false;
  while (!bytes.AtEnd()) {
    bool data = bytes.Id("data");
    // Another chunk's name is skipped, so that its size comes next just as it does for "data".
    if (!data && bytes.Left() >= 4) bytes.Take(4);
    uint32_t size = 0;
    if (!bytes.LittleU32(size)) return false;
    if (data) {
      bytes = bytes.Take(size);
      return true;
    }
    // RIFF chunks are padded to an even length: one of 5 bytes takes up 6.
    bytes.Take(size + (size & 1));
  }
  return false;
}

}  // namespace

bool ParseMidiFile(const uint8_t* image, size_t size, MidiSong& song) {
  song = {};
  if (image == nullptr) return false;
  Bytes bytes(image, size);
  if (size >= 4 && std::memcmp(image, "RIFF", 4) == 0 && !Unwrap(bytes)) return false;
  uint32_t headerSize = 0, format = 0, tracks = 0, division = 0;
  if (!bytes.Id("MThd") || !bytes.BigEndian(4, headerSize) || headerSize < 6) return false;
  // Takes the declared header length, so that a header longer than 6 bytes is passed over whole.
  Bytes header = bytes.Take(headerSize);
  if (!header.BigEndian(2, format) || !header.BigEndian(2, tracks) ||
      !header.BigEndian(2, division) || format > 1 ||
      !ReadDivision(static_cast<uint16_t>(division), song))
    return false;
  bool anyTrack = false;
  // Goes by the chunks that are there; the track count in the header is not consulted. Eight bytes
  // are a name and a length, so neither read below can run short.
  while (bytes.Left() >= 8) {
    bool isTrack = bytes.Id("MTrk");
    if (!isTrack) bytes.Take(4);
    uint32_t length = 0;
    bytes.BigEndian(4, length);
    Bytes chunk = bytes.Take(length);
    if (!isTrack) continue;
    TrackReader(chunk, song).Read();
    anyTrack = true;
  }
  // Must be stable: events of one tick keep their order within a track, and earlier tracks come
  // first, so a program change stays ahead of the note it is meant for.
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
  return anyTrack;
}

}  // namespace sound
