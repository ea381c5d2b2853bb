/*
 * Shapes stereo samples by the mixer levels. Process compares the levels with those last used and
 * calls Tune only when they differ, so the costly powers and cosines are not worked out for each
 * buffer. Every sample then passes the bass filter, the treble filter and the gain of its channel.
 * The filters carry their past samples from one buffer to the next, so a stage serves one
 * continuous stream.
 */
#include "player/drivers/card/mixer_stage.h"

#include <cmath>
#include <cstring>

namespace sound {
namespace {

constexpr double kBassCorner = 250;
constexpr double kTrebleCorner = 4000;

struct Shelf {
  double b0, b1, b2, a0, a1, a2;
};

// Shelving filters of slope 1 (the audio equalizer cookbook's forms).
Shelf LowShelf(double rate, double corner, double db) {
  // Dividing by 40 makes a the square root of the amplitude gain. At 0 dB a is 1, the b and a
  // terms become equal, and the filter changes nothing.
  double a = std::pow(10.0, db / 40), w = 2 * M_PI * corner / rate;
  double c = std::cos(w), beta = 2 * std::sqrt(a) * std::sin(w) / 2 * std::sqrt(2.0);
  return {a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c),
          a * ((a + 1) - (a - 1) * c - beta), (a + 1) + (a - 1) * c + beta,
          -2 * ((a - 1) + (a + 1) * c),       (a + 1) + (a - 1) * c - beta};
}

Shelf HighShelf(double rate, double corner, double db) {
  double a = std::pow(10.0, db / 40), w = 2 * M_PI * corner / rate;
  double c = std::cos(w), beta = 2 * std::sqrt(a) * std::sin(w) / 2 * std::sqrt(2.0);
  return {a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c),
          a * ((a + 1) + (a - 1) * c - beta), (a + 1) - (a - 1) * c + beta,
          2 * ((a - 1) - (a + 1) * c),        (a + 1) - (a - 1) * c - beta};
}

uint8_t Load(const uint8_t& byte) { return __atomic_load_n(&byte, __ATOMIC_RELAXED); }

}  // namespace

// Level 251 gives -1 dB. Level 0 gives -63.75 dB, which is very quiet but not silence.
double VolumeDb(uint8_t level) { return (level - 255) / 4.0; }
// The range runs from -12.8 dB at 0 to 12.7 dB at 255.
double ToneDb(uint8_t level) { return (level - 128) / 10.0; }

host::MixerLevels ReadLevels(const host::MixerLevels* shared) {
  if (shared == nullptr) return host::kMixerDefaults;
  return {Load(shared->masterLeft), Load(shared->masterRight), Load(shared->bassLeft),
          Load(shared->bassRight),  Load(shared->trebleLeft),  Load(shared->trebleRight)};
}

double MixerStage::Biquad::Run(double x) {
  double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older values must move first; otherwise x2 and y2 would take the new sample.
  x2 = x1, x1 = x, y2 = y1, y1 = y;
  return y;
}

MixerStage::MixerStage(double rate) : rate_(rate) {}

void MixerStage::Tune(const host::MixerLevels& levels) {
  // Dividing by a0 here lets Run do without it.
  auto set = [](Biquad& q, const Shelf& s) {
    q.b0 = s.b0 / s.a0, q.b1 = s.b1 / s.a0, q.b2 = s.b2 / s.a0;
    q.a1 = s.a1 / s.a0, q.a2 = s.a2 / s.a0;
  };
  const uint8_t master[2] = {levels.masterLeft, levels.masterRight};
  const uint8_t bass[2] = {levels.bassLeft, levels.bassRight};
  const uint8_t treble[2] = {levels.trebleLeft, levels.trebleRight};
  flat_ = true;
  for (int ch = 0; ch < 2; ++ch) {
    // Level 231 is -6 dB, a factor of about 0.5.
    gain_[ch] = std::pow(10.0, VolumeDb(master[ch]) / 20);
    set(bass_[ch], LowShelf(rate_, kBassCorner, ToneDb(bass[ch])));
    set(treble_[ch], HighShelf(rate_, kTrebleCorner, ToneDb(treble[ch])));
    // One channel off 128 is enough to run the filters on both.
    flat_ = flat_ && bass[ch] == 128 && treble[ch] == 128;
  }
  tunedFor_ = levels;
  tuned_ = true;
}

void MixerStage::Process(float* frames, size_t count, const host::MixerLevels& levels) {
  // tuned_ forces the first Tune even for all-zero levels, which would equal the initial
  // tunedFor_.
  if (!tuned_ || std::memcmp(&levels, &tunedFor_, sizeof levels) != 0) Tune(levels);
  for (size_t i = 0; i < count; ++i) {
    for (int ch = 0; ch < 2; ++ch) {
      double x = frames[2 * i + ch];
      if (!flat_) x = treble_[ch].Run(bass_[ch].Run(x));
      frames[2 * i + ch] = static_cast<float>(x * gain_[ch]);
    }
  }
}

}  // namespace sound
