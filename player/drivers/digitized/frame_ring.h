// A ring of stereo 16-bit frames between one writer (the thread that reads
// the file) and one reader (the audio callback), without locks.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

class FrameRing {
 public:
  explicit FrameRing(size_t capacity) : samples_(2 * (capacity + 1)), size_(capacity + 1) {}

  size_t Available() const {
    size_t w = write_.load(std::memory_order_acquire), r = read_.load(std::memory_order_acquire);
    return (w + size_ - r) % size_;
  }
  size_t Space() const { return size_ - 1 - Available(); }

  // Writer: copies up to count frames in; returns how many.
  size_t Push(const int16_t* frames, size_t count) {
    count = std::min(count, Space());
    size_t w = write_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
      samples_[2 * w] = frames[2 * i];
      samples_[2 * w + 1] = frames[2 * i + 1];
      w = (w + 1) % size_;
    }
    write_.store(w, std::memory_order_release);
    return count;
  }

  // Reader: copies up to count frames out; returns how many.
  size_t Pop(int16_t* frames, size_t count) {
    count = std::min(count, Available());
    size_t r = read_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
      frames[2 * i] = samples_[2 * r];
      frames[2 * i + 1] = samples_[2 * r + 1];
      r = (r + 1) % size_;
    }
    read_.store(r, std::memory_order_release);
    return count;
  }

 private:
  std::vector<int16_t> samples_;
  size_t size_;
  std::atomic<size_t> write_{0}, read_{0};
};

}  // namespace sound
