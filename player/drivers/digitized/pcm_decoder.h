// A decoder of a digitized sound file: the file's header is read once, then
// the sound comes out piece by piece as 16-bit samples, interleaved, at the
// rate and channel count of the part of the file it comes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sound {

class ByteSource;

struct PcmFormat {
  uint32_t rate = 0;
  uint8_t channels = 0;  // 1 or 2
  bool operator==(const PcmFormat&) const = default;
};

// Rates a decoder accepts; parts of a file outside them are not played.
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;
constexpr uint8_t kMaxChannels = 2;

class PcmDecoder {
 public:
  virtual ~PcmDecoder() = default;
  // Reads the header and finds the first sound; false for a file it cannot
  // play (wrong kind, damaged, no sound in a format it knows).
  virtual bool Start() = 0;
  // Up to maxFrames frames into out (room for maxFrames * kMaxChannels
  // samples), all in the one format set; 0 at the end of the sound.
  virtual size_t Decode(int16_t* out, size_t maxFrames, PcmFormat& format) = 0;
};

std::unique_ptr<PcmDecoder> MakeVocDecoder(ByteSource& bytes);
std::unique_ptr<PcmDecoder> MakeWavDecoder(ByteSource& bytes);

}  // namespace sound
