// One play of a digitized sound file: a thread reads the file through the
// disk buffer, decodes it and converts it into a ring of the card's frames,
// which the audio callback empties. The status byte is 1 while the sound
// plays and 0 as soon as it stops, whichever way it stops: the end of the
// sound, a stop, a lost device, a damaged file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "player/drivers/card/sound_output.h"
#include "player/drivers/digitized/byte_source.h"
#include "player/drivers/digitized/frame_ring.h"
#include "player/drivers/digitized/pcm_decoder.h"
#include "player/drivers/digitized/rate_converter.h"

namespace sound {

enum class SoundFileKind { kVoice, kWave };

class DigitizedPlayback : public SampleSource {
 public:
  DigitizedPlayback() = default;
  ~DigitizedPlayback() override { Stop(); }
  DigitizedPlayback(const DigitizedPlayback&) = delete;
  DigitizedPlayback& operator=(const DigitizedPlayback&) = delete;

  struct Setup {
    int fd;  // the open file (read from a copy of the descriptor)
    SoundFileKind kind;
    uint8_t* diskBuffer;
    size_t diskBufferSize;
    uint8_t* status;
    host::MixerLevels* mixer;
    bool speaker;
  };
  // Starts the sound; false when the file cannot be played or no device opens.
  bool Start(const Setup& setup);
  // Stops it (if it still plays) and gives the device back.
  void Stop();
  void SetSpeaker(bool on) { output_.SetSpeaker(on); }

  void Render(float* frames, size_t count) override;

 private:
  bool DecodeMore();
  void Feed();
  bool Finished();
  void SetStatus(uint8_t value);

  int fd_ = -1;
  uint8_t* status_ = nullptr;
  std::unique_ptr<ByteSource> bytes_;
  std::unique_ptr<PcmDecoder> decoder_;
  RateConverter converter_;
  FrameRing ring_{kOutputRate};  // a second of sound
  std::vector<int16_t> decoded_, pending_;
  size_t pendingAt_ = 0;
  std::atomic<bool> decodedAll_{false};
  std::vector<int16_t> callbackFrames_;
  SoundOutput output_;
  std::thread feeder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace sound
