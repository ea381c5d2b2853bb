/*
 * Checks that a number typed into one row comes out right in the decimal, hex, octal, binary and
 * character rows. The conversion tests go through Converted, which starts from fresh texts each
 * time, so no case depends on an earlier one. The other tests call the entry check, the character
 * code stepper and the text parser directly and pin their limits and fallback values.
 */
#include "calc/computer/computer_numbers.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

ComputerNumberTexts Converted(int row, const std::string& entry) {
  ComputerNumberTexts texts;
  ConvertComputerNumber(texts, row, entry);
  return texts;
}

TEST(ComputerNumbers, EveryRowFollowsTheEntry) {
  // The typed row keeps its text as written, so 00ff stays 00ff. A value with bit 31 set is
  // negative in decimal, while the other rows show all 32 bits: FFFFFFFF gives -1 and 37777777777.
  const struct {
    int row;
    const char* entry;
    const char* dec;
    const char* hex;
    const char* oct;
    const char* bin;
  } cases[] = {
      {kDecRow, "65", "65", "41", "101", "1000001"},
      {kHexRow, "FF", "255", "FF", "377", "11111111"},
      {kHexRow, "00ff", "255", "00ff", "377", "11111111"},
      {kHexRow, "100000000", "0", "100000000", "", ""},
      {kHexRow, "80000000", "-2147483648", "80000000", "20000000000",
       "10000000000000000000000000000000"},
      {kOctRow, "17", "15", "F", "17", "1111"},
      {kBinRow, "101", "5", "5", "5", "101"},
      {kDecRow, "0", "0", "", "", ""},
      {kDecRow, "2147483647", "2147483647", "7FFFFFFF", "17777777777",
       "1111111111111111111111111111111"},
      {kDecRow, "99999999999", "99999999999", "", "", ""},  // beyond 32 bits: 0
      {kHexRow, "FFFFFFFF", "-1", "FFFFFFFF", "37777777777", "11111111111111111111111111111111"},
  };
  for (const auto& c : cases) {
    ComputerNumberTexts t = Converted(c.row, c.entry);
    EXPECT_EQ(t.row[kDecRow], c.dec) << c.entry;
    EXPECT_EQ(t.row[kHexRow], c.hex) << c.entry;
    EXPECT_EQ(t.row[kOctRow], c.oct) << c.entry;
    EXPECT_EQ(t.row[kBinRow], c.bin) << c.entry;
  }
}

TEST(ComputerNumbers, CharacterRow) {
  EXPECT_EQ(Converted(kDecRow, "65").row[kCharRow], "A");
  // The length is given because a plain "\0" literal would compare as an empty string.
  EXPECT_EQ(Converted(kDecRow, "0").row[kCharRow], std::string(1, '\0'));
  EXPECT_EQ(Converted(kDecRow, "321").row[kCharRow], "A");  // low 8 bits
  EXPECT_EQ(Converted(kCharRow, "a").row[kDecRow], "97");
  // Sign extension of a signed char would give -69 here.
  EXPECT_EQ(Converted(kCharRow, "\xBB").row[kDecRow], "187");  // F1 as a key code
}

TEST(ComputerNumbers, EntryChecks) {
  EXPECT_EQ(CheckComputerEntry(kDecRow, ""), ComputerEntry::kIllegal);
  EXPECT_EQ(CheckComputerEntry(kDecRow, "2147483647"), ComputerEntry::kAccepted);
  EXPECT_EQ(CheckComputerEntry(kDecRow, "2147483648"), ComputerEntry::kOutOfRange);
  // As a 32-bit integer this is negative, and the check refuses it although ConvertComputerNumber
  // does convert it.
  EXPECT_EQ(CheckComputerEntry(kHexRow, "80000000"), ComputerEntry::kOutOfRange);
  EXPECT_EQ(CheckComputerEntry(kHexRow, "7FFFFFFF"), ComputerEntry::kAccepted);
  EXPECT_EQ(CheckComputerEntry(kHexRow, "100000000"), ComputerEntry::kAccepted);
  EXPECT_EQ(CheckComputerEntry(kOctRow, "37777777777"), ComputerEntry::kOutOfRange);
  EXPECT_EQ(CheckComputerEntry(kBinRow, std::string(31, '1')), ComputerEntry::kAccepted);
}

TEST(ComputerNumbers, CharacterCodeSteps) {
  // Codes wrap within 1 to 255: a result above 255 becomes 1 and one below 1 becomes 255, so -5
  // plus 1 is -4 and gives 255.
  EXPECT_EQ(StepCharacterCode("255", 1), "1");
  EXPECT_EQ(StepCharacterCode("1", -1), "255");
  EXPECT_EQ(StepCharacterCode("", 1), "1");
  EXPECT_EQ(StepCharacterCode("65", 1), "66");
  EXPECT_EQ(StepCharacterCode("70000", 1), "1");  // not a 16-bit integer: 0
  EXPECT_EQ(StepCharacterCode("-5", 1), "255");
}

TEST(ComputerNumbers, TextToLongRefusesWhatIsNotA32BitInteger) {
  EXPECT_EQ(TextToLong("-2147483648"), INT32_MIN);
  // Refused text yields 0, so a caller cannot tell it from a typed 0.
  EXPECT_EQ(TextToLong("2147483648"), 0);
  EXPECT_EQ(TextToLong(""), 0);
  EXPECT_EQ(TextToLong("12a"), 0);
  EXPECT_EQ(TextToLong(std::string(40, '9')), 0);
}

}  // namespace
}  // namespace calc
