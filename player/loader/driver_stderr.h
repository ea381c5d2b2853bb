// What the sound libraries under the drivers print (SDL, ALSA, FluidSynth,
// the sound servers' clients) must never land on the text screen: while
// drivers may be loaded, the standard error goes to TAMBRIL_SOUND_LOG (a
// file, appended to) or nowhere, and comes back afterwards.
#pragma once

namespace player {

class DriverStderr {
 public:
  DriverStderr();
  ~DriverStderr();
  DriverStderr(const DriverStderr&) = delete;
  DriverStderr& operator=(const DriverStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace player
