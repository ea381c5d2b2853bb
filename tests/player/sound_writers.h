// Writers of the test files: WAV, VOC and standard MIDI files made from the
// public descriptions of the formats, byte by byte, so that every field a
// test needs (and every lie a hostile file tells) can be set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace player::testing {

// A sine tone: rate * seconds frames of `channels` interleaved 16-bit samples.
std::vector<int16_t> Sine(double freq, double seconds, int rate, int channels = 1,
                          double level = 0.5);

// A RIFF WAVE file of PCM samples, 8 or 16 bits.
std::string WavFile(const std::vector<int16_t>& samples, int rate, int channels, int bits);

// A Creative voice file, block by block.
class VocWriter {
 public:
  // Block 1: 8-bit mono samples at the rate of a time constant.
  VocWriter& Sound8(const std::vector<int16_t>& mono, int rate);
  // Block 8 and then block 1: 8-bit stereo.
  VocWriter& Stereo8(const std::vector<int16_t>& interleaved, int rate);
  // Block 9: 16-bit samples of any rate and channel count.
  VocWriter& Sound16(const std::vector<int16_t>& samples, int rate, int channels);
  VocWriter& Silence(int frames, int rate);
  VocWriter& RepeatStart(uint16_t count);
  VocWriter& RepeatEnd();
  VocWriter& Text(const std::string& text);
  // Any block, its length as given.
  VocWriter& Block(uint8_t type, const std::string& body);
  // The file, its blocks and the terminator.
  std::string File() const;

 private:
  std::string blocks_;
};

// The time constant of a rate, as blocks 1 and 3 keep it.
uint8_t TimeConstant(int rate);

// A standard MIDI file, track by track.
class MidiWriter {
 public:
  class Track {
   public:
    Track& Wait(uint32_t ticks);
    Track& Raw(const std::vector<uint8_t>& bytes);  // an event after the wait
    Track& NoteOn(int channel, int key, int velocity = 100);
    Track& NoteOff(int channel, int key);
    Track& Program(int channel, int program);
    Track& Tempo(uint32_t microsecondsPerQuarter);
    Track& End();
    std::string Bytes() const { return bytes_; }

   private:
    void Delta();
    std::string bytes_;
    uint32_t wait_ = 0;
  };

  explicit MidiWriter(int format = 0, int ticksPerQuarter = 480)
      : format_(format), division_(ticksPerQuarter) {}
  Track& AddTrack();
  std::string File() const;
  // The file in a RIFF RMID wrapper.
  std::string RmidFile() const;

 private:
  int format_;
  int division_;
  std::vector<Track> tracks_;
};

// One note of a program on a channel: `delay` seconds of silence, then the
// note for `seconds` (at 120 quarter notes a minute, 480 ticks a quarter).
std::string SingleNoteSong(int key, double delay = 0.25, double seconds = 1.0, int channel = 0,
                           int program = 73);

std::string Le16(uint32_t v);
std::string Le32(uint32_t v);
std::string Be32(uint32_t v);

}  // namespace player::testing
