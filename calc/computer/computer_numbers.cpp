/*
 * Converts an entry in one notation into the other four, with the Dec text as the hub: digits or a
 * character become decimal first, and the remaining rows are built from the 32-bit value read back
 * from it. Digit texts are computed unsigned, so they wrap, and a set top bit comes out as a
 * negative value. CheckComputerEntry uses that sign to find entries that are too large.
 */
#include "calc/computer/computer_numbers.h"

#include "calc/entry/number_parse.h"
#include "tui/text.h"

namespace calc {
namespace {

int DigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  // An unknown character counts as 0 but keeps its place: "1G" in base 16 gives 16.
  return 0;
}

int32_t DigitsToLong(std::string_view text, uint32_t base) {
  uint32_t value = 0, weight = 1;
  // Works from the last digit forward: "1F" in base 16 is 15 + 1 * 16 = 31. For bases 2, 8 and 16
  // the weight finally wraps to 0, and digits further left add nothing.
  for (size_t i = text.size(); i-- > 0;) {
    value += static_cast<uint32_t>(DigitValue(text[i])) * weight;
    weight *= base;
  }
  return static_cast<int32_t>(value);
}

std::string PatternDigits(int32_t value, int bitsPerDigit) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Unsigned, so that the shift brings in zeros and the loop ends for negative values too: -1 with
  // 4 bits per digit gives "FFFFFFFF".
  uint32_t pattern = static_cast<uint32_t>(value);
  std::string text;
  for (; pattern != 0; pattern >>= bitsPerDigit)
    text.insert(0, 1, kDigits[pattern & ((1u << bitsPerDigit) - 1)]);
  return text;
}

// Decimal text to an integer within [low, high], or false.
bool ReadInteger(std::string_view text, long long low, long long high, long long& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Stops long texts before v can overflow. The range must include 0, since only then is no
    // valid magnitude larger than high - low.
    if (v > high - low) return false;
  }
  v = negative ? -v : v;
  if (v < low || v > high) return false;
  value = v;
  return true;
}

// Only the low byte counts: 321 gives the character with code 65, "A".
std::string CharText(int32_t value) { return std::string(1, static_cast<char>(value & 0xFF)); }

}  // namespace

int32_t TextToLong(std::string_view text) {
  long long value = 0;
  return ReadInteger(text, INT32_MIN, INT32_MAX, value) ? static_cast<int32_t>(value) : 0;
}

int32_t HexToLong(std::string_view text) { return DigitsToLong(text, 16); }
int32_t OctToLong(std::string_view text) { return DigitsToLong(text, 8); }
int32_t BinToLong(std::string_view text) { return DigitsToLong(text, 2); }
std::string HexText(int32_t value) { return PatternDigits(value, 4); }
std::string BinText(int32_t value) { return PatternDigits(value, 1); }
std::string OctText(int32_t value) { return PatternDigits(value, 3); }

void ConvertComputerNumber(ComputerNumberTexts& texts, int enteredRow, std::string_view entry) {
  std::string* row = texts.row;
  // The entry is read again after this assignment, so it must not be a view of this row's own
  // text.
  row[enteredRow] = std::string(entry);
  switch (enteredRow) {
    case kHexRow:
      row[kDecRow] = tui::LongStr(HexToLong(entry));
      break;
    case kOctRow:
      row[kDecRow] = tui::LongStr(OctToLong(entry));
      break;
    case kBinRow:
      row[kDecRow] = tui::LongStr(BinToLong(entry));
      break;
    case kCharRow:
      // The cast keeps characters above 127 positive, as 128 to 255.
      row[kDecRow] = tui::LongStr(entry.empty() ? 0 : static_cast<uint8_t>(entry[0]));
      break;
    default:
      break;
  }
  int32_t value = TextToLong(row[kDecRow]);
  if (enteredRow != kHexRow) row[kHexRow] = HexText(value);
  if (enteredRow != kOctRow) row[kOctRow] = OctText(value);
  if (enteredRow != kCharRow) row[kCharRow] = CharText(value);
  if (enteredRow != kBinRow) row[kBinRow] = BinText(value);
}

ComputerEntry CheckComputerEntry(int row, std::string_view entry) {
  if (entry.empty()) return ComputerEntry::kIllegal;
  bool outOfRange = false;
  switch (row) {
    case kDecRow:
      // Parsed separately because TextToLong would turn an entry that is too large into 0 and hide
      // the excess.
      outOfRange = ParseNumberLenient(entry) > 2147483647.0;
      break;
    case kHexRow:
      outOfRange = HexToLong(entry) < 0;
      break;
    case kOctRow:
      outOfRange = OctToLong(entry) < 0;
      break;
    case kBinRow:
      outOfRange = BinToLong(entry) < 0;
      break;
    default:
      break;
  }
  return outOfRange ? ComputerEntry::kOutOfRange : ComputerEntry::kAccepted;
}

std::string StepCharacterCode(std::string_view decText, int step) {
  long long code = 0;
  // A text that is not a 16-bit integer steps from 0: "70000" goes up to 1 and down to 255.
  if (!ReadInteger(decText, INT16_MIN, INT16_MAX, code)) code = 0;
  code += step;
  if (code > 255) code = 1;
  if (code < 1) code = 255;
  return std::to_string(code);
}

}  // namespace calc
