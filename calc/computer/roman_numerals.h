// Roman numerals from 1 to 3999, both ways.
#pragma once

#include <string>
#include <string_view>

namespace calc {

// The numeral of a decimal text of one to four digits, converted digit by
// digit; a longer text, and a thousands digit above 3, give nothing.
std::string ToRoman(std::string_view numberText);

struct RomanValue {
  std::string numberText;
  bool invalid;  // the numeral is not the canonical form of its value
};

RomanValue FromRoman(std::string_view numeral);

}  // namespace calc
