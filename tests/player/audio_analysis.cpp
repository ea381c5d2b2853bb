/*
 * Turns a raw recording of 16-bit stereo into two lists of samples and measures them, so that a
 * test can ask how loud, how long and how high a sound was. Reading comes first; the measures then
 * take one channel, or a stretch of it, and keep nothing between calls. Loudness is judged in
 * whole 10 ms windows, pitch by trying one frequency after another on the same weighted samples.
 */
#include "tests/player/audio_analysis.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace player::testing {
namespace {

// 441 samples. SoundingSeconds counts 0.01 s a window, so the two must change together.
constexpr size_t kWindow = kRecordingRate / 100;

// The power at a frequency (Goertzel), over samples weighted by a Hann window.
double Power(const std::vector<float>& weighted, double freq) {
  double w = 2 * M_PI * freq / kRecordingRate, coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float x : weighted) {
    double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Not divided by the number of samples, so powers compare only over the same input.
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

}  // namespace

Recording ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Recording r;
  // A last frame of fewer than 4 bytes is dropped; a file that cannot be opened gives an empty
  // recording.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    auto sample = [&](size_t at) {
      // Low byte first. Without the casts a low byte of 0x80 or more would be sign-extended and
      // spoil the high byte.
      auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                    static_cast<uint8_t>(bytes[at + 1]) << 8);
      return v / 32768.0f;
    };
    r.left.push_back(sample(i));
    r.right.push_back(sample(i + 2));
  }
  return r;
}

std::vector<float> Part(const std::vector<float>& samples, double fromSeconds, double seconds) {
  size_t from = std::min(samples.size(), static_cast<size_t>(fromSeconds * kRecordingRate));
  size_t to = std::min(samples.size(), from + static_cast<size_t>(seconds * kRecordingRate));
  return {samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to)};
}

double Rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float x : samples) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / samples.size());
}

double SoundingSeconds(const std::vector<float>& samples, double level) {
  size_t windows = 0;
  for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
    std::vector<float> window(samples.begin() + static_cast<long>(at),
                              samples.begin() + static_cast<long>(at + kWindow));
    if (Rms(window) > level) ++windows;
  }
  return windows * 0.01;
}

std::vector<float> SoundingPart(const std::vector<float>& samples, double level) {
  size_t first = samples.size(), last = 0;
  for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
    std::vector<float> window(samples.begin() + static_cast<long>(at),
                              samples.begin() + static_cast<long>(at + kWindow));
    if (Rms(window) <= level) continue;
    first = std::min(first, at);
    last = at + kWindow;
  }
  // True when no window was above the level. Quiet windows between two sounding ones stay in the
  // result.
  if (first >= last) return {};
  return {samples.begin() + static_cast<long>(first), samples.begin() + static_cast<long>(last)};
}

double DominantFrequency(const std::vector<float>& samples, double low, double high) {
  size_t n = std::min(samples.size(), static_cast<size_t>(kRecordingRate));
  std::vector<float> weighted(n);
  for (size_t i = 0; i < n; ++i)
    weighted[i] = static_cast<float>(samples[i] * 0.5 * (1 - std::cos(2 * M_PI * i / (n - 1))));
  double best = low, bestPower = -1;
  for (double f = low; f <= high; f += 1) {
    double p = Power(weighted, f);
    if (p > bestPower) best = f, bestPower = p;
  }
  // The refinement may end up to 1 Hz outside low and high. Without samples every power is 0 and
  // the result is low.
  for (double f = best - 1; f <= best + 1; f += 0.05) {
    double p = Power(weighted, f);
    if (p > bestPower) best = f, bestPower = p;
  }
  return best;
}

}  // namespace player::testing
