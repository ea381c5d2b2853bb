/*
 * Turns a BLASTER text into numbers and refuses the whole text at the first field that does not
 * fit. BlasterAt finds the text in the caller's memory, ReadBlaster cuts it at blanks, ReadField
 * picks the base and range by letter, and ParseNumber converts the digits. After a refusal the
 * settings may be partly filled, so they count only when the result is true.
 */
#include "player/drivers/card/blaster_check.h"

#include <cctype>

namespace sound {
namespace {

// At most four digits are taken, so the value cannot overflow: hex FFFF is 65535. "220" in base 16
// runs 2, 34, 544.
bool ParseNumber(std::string_view digits, int base, int& value) {
  if (digits.empty() || digits.size() > 4) return false;
  value = 0;
  for (char ch : digits) {
    int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
            : base == 16 && std::isxdigit(static_cast<unsigned char>(ch))
                ? std::toupper(static_cast<unsigned char>(ch)) - 'A' + 10
                : -1;
    if (d < 0 || d >= base) return false;
    value = value * base + d;
  }
  return true;
}

bool OneOf(int value, std::initializer_list<int> allowed) {
  for (int a : allowed)
    if (value == a) return true;
  return false;
}

bool ReadField(char letter, std::string_view digits, BlasterSettings& s) {
  switch (letter) {
    case 'A':
      return ParseNumber(digits, 16, s.port) && s.port >= 0x210 && s.port <= 0x280 &&
             s.port % 0x10 == 0;
    case 'I':
      return ParseNumber(digits, 10, s.irq) && OneOf(s.irq, {2, 3, 5, 7, 9, 10, 11, 12, 15});
    case 'D':
      return ParseNumber(digits, 10, s.dma) && OneOf(s.dma, {0, 1, 3});
    case 'H':
      return ParseNumber(digits, 10, s.highDma) && OneOf(s.highDma, {5, 6, 7});
    case 'P':
      return ParseNumber(digits, 16, s.midiPort) && s.midiPort >= 0x200 && s.midiPort <= 0x3F0;
    case 'T':
      return ParseNumber(digits, 10, s.type) && s.type >= 1 && s.type <= 8;
    // Other letters must still carry a number of one to four hex digits: "X12" passes, "X" alone
    // refuses the text.
    default: {
      int ignored = 0;
      return ParseNumber(digits, 16, ignored);
    }
  }
}

}  // namespace

bool ReadBlaster(std::string_view text, BlasterSettings& settings) {
  settings = {};
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t') {
      ++at;
      continue;
    }
    size_t end = text.find_first_of(" \t", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view field = text.substr(at, end - at);
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
    if (!std::isalpha(static_cast<unsigned char>(letter)) ||
        !ReadField(letter, field.substr(1), settings))
      return false;
    at = end;
  }
  return settings.port >= 0 && settings.irq >= 0 && settings.dma >= 0;
}

bool BlasterAt(const DriverRegs& regs, uint32_t linear) {
  constexpr size_t kBlasterMax = 255;
  const char* text = nullptr;
  size_t length = 0;
  BlasterSettings settings;
  return TextAt(regs, linear, kBlasterMax, text, length) && ReadBlaster({text, length}, settings);
}

}  // namespace sound
