/*
 * Trims, strips and increments number texts as characters, without converting them to a numeric
 * type, so their length is not bound by one.
 */
#include "calc/entry/digit_text.h"

namespace calc {

std::string StripLeading(std::string_view s, char ch) {
  size_t first = s.find_first_not_of(ch);
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string StripTrailing(std::string_view s, char ch) {
  size_t last = s.find_last_not_of(ch);
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char ch : s)
    if (ch != ' ') out += ch;
  return out;
}

// "1.500" becomes "1.5", and "2.000" becomes "2.0".
std::string TrimMantissa(std::string_view s) {
  std::string trimmed = StripTrailing(s, '0');
  if (!trimmed.empty() && trimmed.back() == '.') trimmed += '0';
  return trimmed;
}

// The zeros must go first, since they hide the point: "2.000" becomes "2." and then "2". Without a
// point, "100" would shrink to "1".
std::string TrimNumber(std::string_view s) { return StripTrailing(StripTrailing(s, '0'), '.'); }

// Expects only digits and an amount that is not negative.
std::string AddSmall(std::string_view digits, int amount) {
  std::string sum(digits);
  int carry = amount;
  for (size_t i = sum.size(); i-- > 0 && carry > 0;) {
    int digit = (sum[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  while (carry > 0) {
    sum.insert(0, 1, static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return sum;
}

}  // namespace calc
