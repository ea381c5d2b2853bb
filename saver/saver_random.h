// The saver's random numbers: one generator, seeded once from the clock.
#pragma once

#include <cstdint>
#include <random>

namespace saver {

class SaverRandom {
 public:
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // 0 to n - 1; 0 when n is 0 or less, so that a range drawn as 0 (a radius
  // or an angle) gives 0 rather than a division by zero.
  int Next(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(engine_() % static_cast<uint32_t>(n));
  }

 private:
  std::mt19937 engine_;
};

}  // namespace saver
