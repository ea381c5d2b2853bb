// Decoded sound of any rate and channel count made into the card's 44.1 kHz
// stereo, through SDL's audio stream (its resampler). A change of format
// starts a new stream once the old one has given everything out. The
// resampler holds back its last frames even when flushed, so the end of a
// stream is pushed out with silence and cut to the length it must have.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/drivers/digitized/pcm_decoder.h"

namespace sound {

class RateConverter {
 public:
  RateConverter() = default;
  ~RateConverter();
  RateConverter(const RateConverter&) = delete;
  RateConverter& operator=(const RateConverter&) = delete;

  // Puts frames in; false when the format cannot be converted. The converted
  // frames are appended to out (interleaved stereo).
  bool Put(const int16_t* frames, size_t count, const PcmFormat& format, std::vector<int16_t>& out);
  // The end of the sound: whatever is still held comes out.
  void Finish(std::vector<int16_t>& out);

 private:
  void Drain(std::vector<int16_t>& out);
  void Reset();

  SDL_AudioStream* stream_ = nullptr;
  PcmFormat format_;
  uint64_t framesIn_ = 0, framesOut_ = 0;  // of the stream
  bool direct_ = false;                    // already the card's format: no stream
};

}  // namespace sound
