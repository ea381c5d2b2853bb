#include "player/drivers/digitized/rate_converter.h"

#include "player/drivers/card/sound_output.h"

namespace sound {

RateConverter::~RateConverter() { Reset(); }

void RateConverter::Reset() {
  if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
  direct_ = false;
  format_ = {};
}

void RateConverter::Drain(std::vector<int16_t>& out) {
  if (stream_ == nullptr) return;
  int available = SDL_AudioStreamAvailable(stream_);
  if (available <= 0) return;
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(available) / sizeof(int16_t));
  int got = SDL_AudioStreamGet(stream_, out.data() + at, available);
  out.resize(at + static_cast<size_t>(got > 0 ? got : 0) / sizeof(int16_t));
}

bool RateConverter::Put(const int16_t* frames, size_t count, const PcmFormat& format,
                        std::vector<int16_t>& out) {
  if (!(format == format_)) {
    Finish(out);
    format_ = format;
    direct_ = format.rate == kOutputRate && format.channels == 2;
    if (!direct_) {
      stream_ = SDL_NewAudioStream(AUDIO_S16SYS, format.channels, static_cast<int>(format.rate),
                                   AUDIO_S16SYS, 2, kOutputRate);
      if (stream_ == nullptr) {
        format_ = {};
        return false;
      }
    }
  }
  if (direct_) {
    out.insert(out.end(), frames, frames + 2 * count);
    return true;
  }
  int bytes = static_cast<int>(count * format.channels * sizeof(int16_t));
  if (SDL_AudioStreamPut(stream_, frames, bytes) != 0) return false;
  Drain(out);
  return true;
}

void RateConverter::Finish(std::vector<int16_t>& out) {
  if (stream_ != nullptr) {
    SDL_AudioStreamFlush(stream_);
    Drain(out);
  }
  Reset();
}

}  // namespace sound
