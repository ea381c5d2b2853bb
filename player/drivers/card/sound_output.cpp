/*
 * Runs the SDL audio device and fills its buffers. After InitAudio, Open prepares a paused device
 * and Play sets it going; from then on SDL's thread enters Callback, and Fill renders the source,
 * applies speaker and mixer, and converts to 16 bits. The speaker flag and buffer count are atomic
 * because other threads use them during playback.
 */
#include "player/drivers/card/sound_output.h"

#include <algorithm>
#include <cmath>

#include "player/drivers/card/resident_library.h"

namespace sound {
namespace {

constexpr int kBufferFrames = 1024;

void Silent(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

bool InitAudio() {
  KeepLibraryOf(reinterpret_cast<const void*>(&SDL_Init));
  SDL_LogSetOutputFunction(Silent, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "TAMBRIL");
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void QuitAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

bool SoundOutput::Open(SampleSource& source, host::MixerLevels* mixer) {
  // Ends any earlier callback before the pointers it uses are replaced.
  Close();
  source_ = &source;
  mixer_ = mixer;
  callbacks_.store(0);
  SDL_AudioSpec want = {};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = Callback;
  want.userdata = this;
  SDL_AudioSpec have;
  // With no changes allowed, SDL converts for the hardware itself, and Fill can count on 16-bit
  // stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  return device_ != 0;
}

void SoundOutput::Play(bool playing) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, playing ? 0 : 1);
}

void SoundOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool SoundOutput::Lost() const {
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

// Keeps its own copy of the id so that the unlock matches the lock.
SoundOutput::Lock::Lock(SoundOutput& output) : device_(output.device_) {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

SoundOutput::Lock::~Lock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SoundOutput::Callback(void* self, Uint8* stream, int length) {
  auto* output = static_cast<SoundOutput*>(self);
  // A frame is two 16-bit samples, 4 bytes, so 4096 bytes are 1024 frames.
  output->Fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 4);
  output->callbacks_.fetch_add(1, std::memory_order_release);
}

void SoundOutput::Fill(int16_t* out, size_t frames) {
  scratch_.assign(frames * 2, 0.0f);
  source_->Render(scratch_.data(), frames);
  // The source has already rendered, so it moves on while the speaker is off.
  if (!speaker_.load()) std::fill(scratch_.begin(), scratch_.end(), 0.0f);
  stage_.Process(scratch_.data(), frames, ReadLevels(mixer_));
  for (size_t i = 0; i < frames * 2; ++i) {
    // A tone lift can push samples past 1, which would not fit 16 bits.
    float v = std::clamp(scratch_[i], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
  }
}

}  // namespace sound
