/*
 * Turns runs of decoded frames into stereo at kOutputRate, appended to a vector the caller owns.
 * Put opens a stream when the format changes, and after each push Drain collects what the
 * resampler has ready; input already in the card's format bypasses the stream. Finish forces out
 * the tail. Both frame counters belong to the one open stream, so Reset clears them with it.
 */
#include "player/drivers/digitized/rate_converter.h"

#include "player/drivers/card/sound_output.h"

namespace sound {

RateConverter::~RateConverter() { Reset(); }

void RateConverter::Reset() {
  if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
  direct_ = false;
  format_ = {};
  framesIn_ = framesOut_ = 0;
}

void RateConverter::Drain(std::vector<int16_t>& out) {
  if (stream_ == nullptr) return;
  int available = SDL_AudioStreamAvailable(stream_);
  if (available <= 0) return;
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(available) / sizeof(int16_t));
  int got = SDL_AudioStreamGet(stream_, out.data() + at, available);
  out.resize(at + static_cast<size_t>(got > 0 ? got : 0) / sizeof(int16_t));
  framesOut_ += (out.size() - at) / 2;
}

bool RateConverter::Put(const int16_t* frames, size_t count, const PcmFormat& format,
                        std::vector<int16_t>& out) {
  // Finish must run before format_ is overwritten, since it works out the old stream's length from
  // the old rate.
  if (!(format == format_)) {
    Finish(out);
    format_ = format;
    direct_ = format.rate == kOutputRate && format.channels == 2;
    if (!direct_) {
      stream_ = SDL_NewAudioStream(AUDIO_S16SYS, format.channels, static_cast<int>(format.rate),
                                   AUDIO_S16SYS, 2, kOutputRate);
      if (stream_ == nullptr) {
        // Forgetting the format makes the next Put try again instead of pushing into a null
        // stream.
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
  framesIn_ += count;
  Drain(out);
  return true;
}

void RateConverter::Finish(std::vector<int16_t>& out) {
  if (stream_ != nullptr) {
    // The output length owed: 11025 frames in at 22050 Hz make 22050 out.
    uint64_t length = framesIn_ * kOutputRate / format_.rate;
    std::vector<int16_t> silence(static_cast<size_t>(format_.rate / 20 + 1024) * format_.channels,
                                 0);
    // The pass limit ends the loop even if the stream yields nothing.
    for (int i = 0; i < 8 && framesOut_ < length; ++i) {
      SDL_AudioStreamPut(stream_, silence.data(),
                         static_cast<int>(silence.size() * sizeof(int16_t)));
      SDL_AudioStreamFlush(stream_);
      Drain(out);
    }
    if (framesOut_ > length) out.resize(out.size() - 2 * static_cast<size_t>(framesOut_ - length));
  }
  Reset();
}

}  // namespace sound
