#include "calc/computer/roman_numerals.h"

namespace calc {
namespace {

// Numerals of the digits 0 to 9 in the hundreds, tens and ones place.
constexpr const char* kPlaces[3][10] = {
    {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
    {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
    {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
};
constexpr const char* kThousands[4] = {"", "M", "MM", "MMM"};

int LetterValue(char letter) {
  switch (letter) {
    case 'I':
      return 1;
    case 'V':
      return 5;
    case 'X':
      return 10;
    case 'L':
      return 50;
    case 'C':
      return 100;
    case 'D':
      return 500;
    case 'M':
      return 1000;
    default:
      return 0;
  }
}

// The value a letter loses when the letter before it is written in front of it
// (IV, XL, CM), or 0.
int PrefixValue(char letter, char before) {
  if ((letter == 'V' || letter == 'X') && before == 'I') return 1;
  if ((letter == 'L' || letter == 'C') && before == 'X') return 10;
  if ((letter == 'D' || letter == 'M') && before == 'C') return 100;
  return 0;
}

}  // namespace

std::string ToRoman(std::string_view numberText) {
  if (numberText.size() > 4) return "";
  std::string numeral;
  const size_t places = numberText.size();
  for (size_t i = 0; i < places; ++i) {
    char ch = numberText[i];
    if (ch < '0' || ch > '9') continue;
    int digit = ch - '0';
    size_t place = places - 1 - i;  // 3 thousands ... 0 ones
    if (place == 3) {
      if (digit <= 3) numeral += kThousands[digit];
    } else {
      numeral += kPlaces[2 - place][digit];
    }
  }
  return numeral;
}

RomanValue FromRoman(std::string_view numeral) {
  long sum = 0;
  for (size_t i = numeral.size(); i-- > 0;) {
    sum += LetterValue(numeral[i]);
    int prefix = i > 0 ? PrefixValue(numeral[i], numeral[i - 1]) : 0;
    if (prefix != 0) {
      sum -= prefix;
      --i;  // that letter is used up
    }
  }
  RomanValue value{std::to_string(sum), false};
  value.invalid = ToRoman(value.numberText) != numeral;
  return value;
}

}  // namespace calc
