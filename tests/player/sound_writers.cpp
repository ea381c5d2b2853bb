/*
 * Assembles sound files in memory as byte strings, which the tests then write out. The small
 * number writers fix the byte order whatever the host's is, little-endian for RIFF and VOC and
 * big-endian for MIDI. Containers are built from the inside out, because a size field can be
 * written only once its content is complete. The VOC and MIDI writers append and return themselves
 * so that calls chain, and File adds the headers without changing what was gathered. Arguments go
 * in largely as given, so callers keep them within the width of their fields.
 */
#include "tests/player/sound_writers.h"

#include <cmath>

namespace player::testing {
namespace {

// VOC block lengths have three bytes; bits above 0xFFFFFF are dropped.
std::string Le24(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
          static_cast<char>(v >> 16 & 0xFF)};
}

std::string Samples16(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) bytes += Le16(static_cast<uint16_t>(s));
  return bytes;
}

// 8-bit PCM is unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and 32767 becomes
// 255.
std::string Samples8(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) bytes += static_cast<char>((s >> 8) + 128);
  return bytes;
}

// MIDI's variable-length number: seven bits a byte, highest group first, the top bit set on all
// but the last byte. 480 gives 0x83 0x60, and 0 still gives one byte.
std::string Variable(uint32_t v) {
  std::string out(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) out.insert(out.begin(), static_cast<char>((v & 0x7F) | 0x80));
  return out;
}

}  // namespace

std::string Le16(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}

// Channels of a frame share one value. The level must stay within 1, or the product no longer fits
// 16 bits.
std::vector<int16_t> Sine(double freq, double seconds, int rate, int channels, double level) {
  auto frames = static_cast<size_t>(std::lround(seconds * rate));
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    auto v =
        static_cast<int16_t>(std::lround(level * 32767 * std::sin(2 * M_PI * freq * i / rate)));
    for (int c = 0; c < channels; ++c) samples.push_back(v);
  }
  return samples;
}

std::string WavFile(const std::vector<int16_t>& samples, int rate, int channels, int bits) {
  std::string data = bits == 8 ? Samples8(samples) : Samples16(samples);
  // Bytes in one frame: stereo at 16 bits gives 4, and at 22050 Hz a byte rate of 88200.
  int blockAlign = channels * bits / 8;
  std::string fmt = Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) +
                    Le16(blockAlign) + Le16(bits);
  std::string body =
      "WAVE" + std::string("fmt ") + Le32(16) + fmt + "data" + Le32(data.size()) + data;
  // RIFF chunks are padded to even length. The pad byte counts in the outer RIFF size but not in
  // the data chunk's own.
  if (data.size() % 2) body += '\0';
  return "RIFF" + Le32(body.size()) + body;
}

// The division truncates: 22050 Hz gives 256 - 45 = 211, which reads back as about 22222 Hz. Rates
// below about 3900 Hz do not fit the byte.
uint8_t TimeConstant(int rate) { return static_cast<uint8_t>(256 - 1000000 / rate); }

VocWriter& VocWriter::Block(uint8_t type, const std::string& body) {
  blocks_ += static_cast<char>(type) + Le24(static_cast<uint32_t>(body.size())) + body;
  return *this;
}

VocWriter& VocWriter::Sound8(const std::vector<int16_t>& mono, int rate) {
  // The second byte, 0, means 8-bit PCM. It is added as a character, since a "\0" literal would
  // add nothing.
  return Block(1, std::string(1, static_cast<char>(TimeConstant(rate))) + '\0' + Samples8(mono));
}

VocWriter& VocWriter::Stereo8(const std::vector<int16_t>& interleaved, int rate) {
  // Block 8 has a 16-bit constant that counts both channels: 22050 Hz gives 65536 - 5804 = 59732.
  uint16_t tc = static_cast<uint16_t>(65536 - 256000000 / (2 * rate));
  Block(8, Le16(tc) + '\0' + '\1');
  // The block 8 just before overrides this block's own rate and codec, so those two bytes stay 0.
  // The two blocks must remain adjacent.
  return Block(1, std::string(2, '\0') + Samples8(interleaved));
}

VocWriter& VocWriter::Sound16(const std::vector<int16_t>& samples, int rate, int channels) {
  // Twelve bytes: the plain rate, 16 bits, the channels, codec 4 for 16-bit PCM and four reserved
  // bytes.
  std::string head = Le32(rate) + '\x10' + static_cast<char>(channels) + Le16(4) + Le32(0);
  return Block(9, head + Samples16(samples));
}

VocWriter& VocWriter::Silence(int frames, int rate) {
  // The length is stored less one, so 1 to 65536 frames fit; 0 would wrap to the longest silence.
  return Block(3, Le16(frames - 1) + static_cast<char>(TimeConstant(rate)));
}

VocWriter& VocWriter::RepeatStart(uint16_t count) { return Block(6, Le16(count)); }
VocWriter& VocWriter::RepeatEnd() { return Block(7, ""); }
VocWriter& VocWriter::Text(const std::string& text) { return Block(5, text + '\0'); }

std::string VocWriter::File() const {
  uint16_t version = 0x0114;
  std::string header = "Creative Voice File\x1A" + Le16(26) + Le16(version) +
                       Le16(static_cast<uint16_t>(~version + 0x1234));
  // The terminator is a lone type byte 0 without a length.
  return header + blocks_ + '\0';
}

// MIDI wants a delta time before each event, even if it is 0. Clearing the wait keeps it from
// counting again for the next event.
void MidiWriter::Track::Delta() {
  bytes_ += Variable(wait_);
  wait_ = 0;
}

// Waits add up until an event follows; one left at the end of a track is not written.
MidiWriter::Track& MidiWriter::Track::Wait(uint32_t ticks) {
  wait_ += ticks;
  return *this;
}

MidiWriter::Track& MidiWriter::Track::Raw(const std::vector<uint8_t>& bytes) {
  Delta();
  bytes_.append(bytes.begin(), bytes.end());
  return *this;
}

MidiWriter::Track& MidiWriter::Track::NoteOn(int channel, int key, int velocity) {
  // The channel, 0 to 15, fills the low four bits of the status byte; a larger one would change
  // the kind of event.
  return Raw({static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
              static_cast<uint8_t>(velocity)});
}

MidiWriter::Track& MidiWriter::Track::NoteOff(int channel, int key) {
  return Raw({static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

MidiWriter::Track& MidiWriter::Track::Program(int channel, int program) {
  return Raw({static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

MidiWriter::Track& MidiWriter::Track::Tempo(uint32_t us) {
  // Three bytes, highest first: 500000 microseconds a quarter is 07 A1 20.
  return Raw({0xFF, 0x51, 3, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8),
              static_cast<uint8_t>(us)});
}

// File does not add this event, so a track has to be closed with it.
MidiWriter::Track& MidiWriter::Track::End() { return Raw({0xFF, 0x2F, 0}); }

// The reference points into a vector that may move when it grows, so finish one track before
// adding the next.
MidiWriter::Track& MidiWriter::AddTrack() { return tracks_.emplace_back(); }

std::string MidiWriter::File() const {
  // The 6 is the length of the three 16-bit fields that follow: format, track count and division.
  std::string file = "MThd" + Be32(6);
  file += std::string{static_cast<char>(format_ >> 8), static_cast<char>(format_ & 0xFF)};
  auto count = tracks_.size();
  file += std::string{static_cast<char>(count >> 8), static_cast<char>(count & 0xFF)};
  file += std::string{static_cast<char>(division_ >> 8), static_cast<char>(division_ & 0xFF)};
  for (const Track& t : tracks_) file += "MTrk" + Be32(t.Bytes().size()) + t.Bytes();
  return file;
}

std::string MidiWriter::RmidFile() const {
  std::string smf = File();
  std::string body = "RMID" + std::string("data") + Le32(smf.size()) + smf;
  if (smf.size() % 2) body += '\0';
  return "RIFF" + Le32(body.size()) + body;
}

std::string SingleNoteSong(int key, double delay, double seconds, int channel, int program) {
  MidiWriter song;
  // 500000 microseconds a quarter is two quarters a second, and 2 * 480 ticks make 960. A delay of
  // 0.25 seconds is 240 ticks. Changing the tempo or the division must change this factor too.
  auto ticks = [](double s) { return static_cast<uint32_t>(std::lround(s * 960)); };
  song.AddTrack()
      .Tempo(500000)
      .Program(channel, program)
      .Wait(ticks(delay))
      .NoteOn(channel, key)
      .Wait(ticks(seconds))
      .NoteOff(channel, key)
      .End();
  return song.File();
}

}  // namespace player::testing
