// Small helpers on texts of digits and on trimming, shared by the number
// formats and the evaluator.
#pragma once

#include <string>
#include <string_view>

namespace calc {

std::string StripLeading(std::string_view s, char ch);
std::string StripTrailing(std::string_view s, char ch);
// Every blank taken out.
std::string WithoutBlanks(std::string_view s);
// Trailing zeros off; a text left ending in the point gets one zero back.
std::string TrimMantissa(std::string_view s);
// Trailing zeros off, then a trailing point.
std::string TrimNumber(std::string_view s);
// A string of decimal digits plus a small number, keeping its width unless
// the sum needs one more digit ("0999" + 1 = "1000", "99" + 5 = "104").
std::string AddSmall(std::string_view digits, int amount);

}  // namespace calc
