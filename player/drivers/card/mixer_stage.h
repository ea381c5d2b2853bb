// The card's mixer on the way out: the master volume and the bass and
// treble controls of the mixer levels applied to the stereo samples. A level
// of 255 is full volume and every 4 levels below it take 1 dB off; a tone
// level of 128 is flat and every 10 levels above or below it lift or cut the
// bass (below 250 Hz) or the treble (above 4 kHz) by 1 dB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/machine.h"

namespace sound {

double VolumeDb(uint8_t level);
double ToneDb(uint8_t level);

// The levels as they stand, each byte read once (another program of the
// session may be setting them).
host::MixerLevels ReadLevels(const host::MixerLevels* shared);

class MixerStage {
 public:
  explicit MixerStage(double rate);
  // frames: count interleaved stereo frames, changed in place.
  void Process(float* frames, size_t count, const host::MixerLevels& levels);

 private:
  struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x);
  };
  void Tune(const host::MixerLevels& levels);

  double rate_;
  bool tuned_ = false;
  host::MixerLevels tunedFor_{};
  bool flat_ = true;
  double gain_[2] = {1, 1};
  Biquad bass_[2], treble_[2];
};

}  // namespace sound
