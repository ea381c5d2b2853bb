// What the tests hear: the samples SDL's disk audio driver wrote (44.1 kHz,
// 16-bit stereo, raw) and the measures a test needs of them.
#pragma once

#include <string>
#include <vector>

namespace player::testing {

constexpr int kRecordingRate = 44100;

struct Recording {
  std::vector<float> left, right;  // in [-1, 1]
  double Seconds() const { return static_cast<double>(left.size()) / kRecordingRate; }
};

Recording ReadRecording(const std::string& path);
// A stretch of samples.
std::vector<float> Part(const std::vector<float>& samples, double fromSeconds, double seconds);

double Rms(const std::vector<float>& samples);
// The seconds of 10 ms windows whose level is above `level` (RMS).
double SoundingSeconds(const std::vector<float>& samples, double level = 0.01);
// The samples from the first sounding window to the last.
std::vector<float> SoundingPart(const std::vector<float>& samples, double level = 0.01);
// The strongest frequency between low and high (1 Hz steps, refined), over
// the first second of the samples given.
double DominantFrequency(const std::vector<float>& samples, double low = 100, double high = 2000);

}  // namespace player::testing
