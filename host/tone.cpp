#include "host/tone.h"

#include <SDL.h>

#include <vector>

namespace host {
namespace {

constexpr int kRate = 22050;
constexpr int16_t kLevel = 6000;

bool OpenAudio(SDL_AudioDeviceID& device) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want = {};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  return device != 0;
}

std::vector<int16_t> SquareWave(int freq, int ms) {
  std::vector<int16_t> samples(static_cast<size_t>(kRate) * ms / 1000);
  double half = freq > 0 ? kRate / (2.0 * freq) : samples.size() + 1.0;
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int>(i / half) % 2 ? -kLevel : kLevel;
  return samples;
}

}  // namespace

bool PlayTone(int freq, int ms) {
  if (ms <= 0) return true;
  SDL_AudioDeviceID device = 0;
  if (!OpenAudio(device)) return false;
  std::vector<int16_t> samples = SquareWave(freq, ms);
  SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(device, 0);
  while (SDL_GetQueuedAudioSize(device) > 0) SDL_Delay(5);
  SDL_Delay(20);  // the device's own buffer drains
  SDL_CloseAudioDevice(device);
  return true;
}

}  // namespace host
