// The 640 x 480, 16-colour picture the graphics library draws into: one
// byte a pixel, row after row. Writes outside it are dropped and reads give
// colour 0 (black), so that callers can work near the edges unguarded.
#pragma once

#include <cstdint>
#include <vector>

namespace graphics {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kMaxX = kWidth - 1;
constexpr int kMaxY = kHeight - 1;
constexpr int kMaxColour = 15;

class Framebuffer {
 public:
  Framebuffer() : pixels_(kWidth * kHeight, 0) {}

  static bool OnScreen(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
  uint8_t Get(int x, int y) const { return OnScreen(x, y) ? pixels_[y * kWidth + x] : 0; }
  void Set(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) pixels_[y * kWidth + x] = colour & kMaxColour;
  }
  // Pixels x1 to x2 of row y, clipped.
  void Span(int x1, int x2, int y, uint8_t colour);
  void Clear() { pixels_.assign(pixels_.size(), 0); }

  const uint8_t* Row(int y) const { return &pixels_[y * kWidth]; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
};

}  // namespace graphics
