// Computer numbers: one signed 32-bit value (two's complement) as decimal,
// hexadecimal, octal, a character and binary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// Rows of the computer-number screen.
enum ComputerRow : int { kDecRow = 1, kHexRow, kOctRow, kCharRow, kBinRow };
constexpr int kComputerRows = 5;

// Decimal text to value; empty, or not a 32-bit integer, gives 0.
int32_t TextToLong(std::string_view text);
// Digit texts to value, wrapping in 32 bits: only the last 8 hexadecimal
// digits count, and a top bit set makes the value negative.
int32_t HexToLong(std::string_view text);
int32_t OctToLong(std::string_view text);
int32_t BinToLong(std::string_view text);
// The digits of the 32-bit pattern without leading zeros; 0 gives "".
std::string HexText(int32_t value);
std::string OctText(int32_t value);
std::string BinText(int32_t value);

// The texts of the five rows, index 1 to 5.
struct ComputerNumberTexts {
  std::string row[kComputerRows + 1];
};

// All rows from a text entered in one of them; the entered row keeps the text
// as typed.
void ConvertComputerNumber(ComputerNumberTexts& texts, int enteredRow, std::string_view entry);

// Whether an entry typed in a row may be converted (Enter): empty is illegal;
// a decimal above 2147483647, or a digit text whose value is negative, is out
// of range.
enum class ComputerEntry { kAccepted, kIllegal, kOutOfRange };
ComputerEntry CheckComputerEntry(int row, std::string_view entry);

// The Dec text stepped by one character code: 1 to 255, wrapping both ways.
std::string StepCharacterCode(std::string_view decText, int step);

}  // namespace calc
