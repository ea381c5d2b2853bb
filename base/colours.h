// The sixteen colours of the PC's text attributes, named once. An attribute
// byte holds the foreground in bits 0 to 3 and the background in bits 4 to 7.
#pragma once

#include <cstdint>

namespace base {

enum Colour : uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

constexpr uint8_t Attr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>((fg & 15) | (bg << 4)); }

}  // namespace base
