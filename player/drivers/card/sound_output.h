// The card's output: an SDL2 audio device at 44.1 kHz, 16-bit stereo, whose
// callback asks a sample source for each buffer and passes it through the
// mixer stage. Whatever SDL would print is silenced.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/machine.h"
#include "player/drivers/card/mixer_stage.h"

namespace sound {

constexpr int kOutputRate = 44100;

// What the card plays: count stereo frames in [-1, 1], interleaved. Called on
// SDL's audio thread with the device locked.
class SampleSource {
 public:
  virtual ~SampleSource() = default;
  virtual void Render(float* frames, size_t count) = 0;
};

// Starts SDL's audio; false when there is none. Counted: each success needs
// its QuitAudio.
bool InitAudio();
void QuitAudio();

class SoundOutput {
 public:
  SoundOutput() = default;
  ~SoundOutput() { Close(); }
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Opens the device, paused; false when none opens.
  bool Open(SampleSource& source, host::MixerLevels* mixer);
  void Play(bool playing);
  void Close();
  bool IsOpen() const { return device_ != 0; }
  // The loudspeaker: off plays silence.
  void SetSpeaker(bool on) { speaker_.store(on); }

  // While a guard lives the callback does not run.
  class Lock {
   public:
    explicit Lock(SoundOutput& output);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

  // The device has stopped by itself (unplugged, its server gone).
  bool Lost() const;
  // Buffers the callback has filled since Open.
  uint64_t Callbacks() const { return callbacks_.load(std::memory_order_acquire); }

 private:
  static void Callback(void* self, Uint8* stream, int length);
  void Fill(int16_t* out, size_t frames);

  SDL_AudioDeviceID device_ = 0;
  SampleSource* source_ = nullptr;
  host::MixerLevels* mixer_ = nullptr;
  MixerStage stage_{kOutputRate};
  std::vector<float> scratch_;
  std::atomic<bool> speaker_{true};
  std::atomic<uint64_t> callbacks_{0};
};

}  // namespace sound
