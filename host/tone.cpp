/*
 * Makes a square wave in memory and plays it through an SDL audio device that is opened and closed
 * for each tone. PlayTone gets the SDL functions from LoadSdl, opens the device, queues the whole
 * wave and blocks until the queue is empty. The library stays loaded between tones, and the table
 * of its functions is shared by all calls.
 */
#include "host/tone.h"

#include <SDL.h>
#include <dlfcn.h>

#include <vector>

namespace host {
namespace {

constexpr int kRate = 22050;
constexpr int16_t kLevel = 6000;

// SDL is loaded only when a real tone is asked for, so that the programs
// start without the sound libraries.
struct Sdl {
  decltype(&SDL_WasInit) WasInit;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_QueueAudio) QueueAudio;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
  decltype(&SDL_Delay) Delay;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
};

template <typename F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

const Sdl* LoadSdl() {
  static Sdl sdl;
  static int loaded = -1;
  if (loaded >= 0) return loaded ? &sdl : nullptr;
  // Set before the attempt, so that a failure is remembered and later calls return null without
  // trying again.
  loaded = 0;
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  bool ok = Bind(library, "SDL_WasInit", sdl.WasInit) &&
            Bind(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
            Bind(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
            Bind(library, "SDL_QueueAudio", sdl.QueueAudio) &&
            Bind(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
            Bind(library, "SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
            Bind(library, "SDL_Delay", sdl.Delay) &&
            Bind(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice);
  loaded = ok;
  return ok ? &sdl : nullptr;
}

bool OpenAudio(const Sdl& sdl, SDL_AudioDeviceID& device) {
  if (!sdl.WasInit(SDL_INIT_AUDIO) && sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want = {};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  // With no changes allowed, SDL converts to whatever the hardware takes and our samples keep the
  // format asked for. The null callback in `want` is what lets SDL_QueueAudio feed the device.
  device = sdl.OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  return device != 0;
}

std::vector<int16_t> SquareWave(int freq, int ms) {
  std::vector<int16_t> samples(static_cast<size_t>(kRate) * ms / 1000);
  // Half a period in samples, kept as a fraction so that the pitch does not drift: 441 Hz gives
  // 25, so samples 0 to 24 are high and 25 to 49 low. A frequency of 0 or less makes it longer
  // than the whole buffer, which then holds one steady level without a tone.
  double half = freq > 0 ? kRate / (2.0 * freq) : samples.size() + 1.0;
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int>(i / half) % 2 ? -kLevel : kLevel;
  return samples;
}

}  // namespace

bool PlayTone(int freq, int ms) {
  if (ms <= 0) return true;
  const Sdl* sdl = LoadSdl();
  SDL_AudioDeviceID device = 0;
  if (!sdl || !OpenAudio(*sdl, device)) return false;
  std::vector<int16_t> samples = SquareWave(freq, ms);
  sdl->QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  // A newly opened device is paused; without this the queue would never empty and the loop below
  // would not end.
  sdl->PauseAudioDevice(device, 0);
  while (sdl->GetQueuedAudioSize(device) > 0) sdl->Delay(5);
  sdl->Delay(20);  // the device's own buffer drains
  sdl->CloseAudioDevice(device);
  return true;
}

}  // namespace host
