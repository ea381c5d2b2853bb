// The calculator's evaluator. It works on the text of the equation itself:
// parentheses are removed innermost first, and a flat expression is reduced
// by passes over its blank-separated words, one operator kind after the
// other (power, root, division, multiplication, then the signs). Every
// intermediate result is written back as a signed 23-character exponent
// number, so each is rounded to 15 significant digits.
#pragma once

#include <string>
#include <string_view>

namespace calc {

struct Evaluation {
  std::string result;  // the result text when evalError is clear
  bool evalError = false;
};

Evaluation EvaluateExpression(std::string_view text);
Evaluation EvaluateFlat(std::string_view text);

struct NormalizedExpression {
  std::string text;
  int wordCount;
};

// Blanks around the operators; a sign right after "*", "/", "R" or "^" stays
// joined to its number, and so does one after "E" (an exponent).
NormalizedExpression NormalizeExpression(std::string_view text);

int WordCount(std::string_view text);

// One operation on two operand texts, with its checks; the result is a word
// such as "+8.00000000000000E+0000".
struct Operation {
  std::string word;
  bool evalError = false;
};
Operation ApplyOperator(char op, std::string_view a, std::string_view b);

// The result as the display line shows it: 15 gives "15", 1/3 gives
// "0.3333333333333", 2^50 gives "1.1258999068426E+15".
std::string FormatCalcResult(std::string_view text);

}  // namespace calc
