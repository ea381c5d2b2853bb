// Writes the benchmark's song: a standard MIDI file of format 1 that plays
// for the seconds asked, at 120 quarter notes a minute, with a melody, piano
// chords, a bass line and drums on the General MIDI channels.
//
//   make_bench_song FILE SECONDS
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Ticks in a quarter note. The header stores it in two bytes whose top bit must stay clear, since
// MIDI reads a set one as a time code division.
constexpr uint32_t kQuarter = 480;

struct Event {
  uint32_t tick;
  std::vector<uint8_t> bytes;
};

// A MIDI variable-length number: seven bits a byte, highest first, with bit 7 set on all but the
// last byte. 480 becomes 83 60 in hex, and 0 is still one byte.
std::string Variable(uint32_t v) {
  std::string out(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) out.insert(out.begin(), static_cast<char>((v & 0x7F) | 0x80));
  return out;
}

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// Takes events at absolute ticks in any order and writes the distance from one to the next. The
// sort must be stable: events on the same tick keep the order they were added in, so an instrument
// change at tick 0 stays ahead of the first note.
std::string Chunk(std::vector<Event> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.tick < b.tick; });
  std::string data;
  uint32_t last = 0;
  for (const Event& e : events) {
    data += Variable(e.tick - last);
    data.append(e.bytes.begin(), e.bytes.end());
    last = e.tick;
  }
  // The end-of-track event that each track needs. The length 3 is given because the last byte is
  // zero and would otherwise be dropped.
  data += Variable(0) + std::string("\xFF\x2F\x00", 3);
  return "MTrk" + Be32(static_cast<uint32_t>(data.size())) + data;
}

// Adds the note's start and its end together, so a track is out of tick order until Chunk sorts
// it.
void Note(std::vector<Event>& track, uint32_t tick, uint32_t length, int channel, int key,
          int velocity) {
  track.push_back({tick,
                   {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                    static_cast<uint8_t>(velocity)}});
  track.push_back(
      {tick + length, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_bench_song FILE SECONDS\n");
    return 2;
  }
  int seconds = std::atoi(argv[2]);
  // An odd second is dropped: 61 seconds give 30 bars.
  uint32_t bars = static_cast<uint32_t>(seconds) / 2;  // a bar of 4 quarters is 2 s
  const int roots[] = {57, 53, 48, 55};                // A minor, F, C, G
  // The last three bytes are 500,000 microseconds a quarter note, which makes 120 a minute.
  std::vector<Event> tempo = {{0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}}};
  std::vector<Event> melody = {{0, {0xC0, 73}}}, chords = {{0, {0xC1, 0}}},
                     bass = {{0, {0xC2, 33}}}, drums;
  for (uint32_t bar = 0; bar < bars; ++bar) {
    uint32_t start = bar * 4 * kQuarter;
    int root = roots[bar % 4];
    for (int beat = 0; beat < 4; ++beat) {
      uint32_t at = start + beat * kQuarter;
      // Ending 20 ticks early releases each key before the next beat strikes it again: on at 0,
      // off at 460, on at 480.
      for (int interval : {0, 3, 7}) Note(chords, at, kQuarter - 20, 1, root + 12 + interval, 70);
      Note(bass, at, kQuarter / 2, 2, root - 12, 90);
      Note(drums, at, 60, 9, beat % 2 ? 38 : 36, 100);
      Note(drums, at, 60, 9, 42, 70);
      Note(drums, at + kQuarter / 2, 60, 9, 42, 60);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int steps[] = {0, 3, 5, 7, 10, 7, 5, 3};
      // Adding the bar number starts the figure one step later in each bar, and the remainder
      // wraps it round after eight.
      Note(melody, start + eighth * kQuarter / 2, kQuarter / 2 - 10, 0,
           root + 24 + steps[(eighth + bar) % 8], 85);
    }
  }
  // Format 1 with five tracks; the count must match the chunks appended below.
  std::string file =
      "MThd" + Be32(6) + std::string("\x00\x01\x00\x05", 4) +
      std::string{static_cast<char>(kQuarter >> 8), static_cast<char>(kQuarter & 0xFF)};
  file += Chunk(tempo) + Chunk(melody) + Chunk(chords) + Chunk(bass) + Chunk(drums);
  FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) return 1;
  // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
  return std::fclose(out) == 0 ? 0 : 1;
}
