// Bounded random and structured inputs for the parsers of typed text and the
// number displays: never a crash or a hang, and the invariants hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "calc/calculator/expression.h"
#include "calc/entry/number_format.h"
#include "calc/entry/number_parse.h"
#include "calc/tables/display_settings.h"

namespace calc {
namespace {

std::string RandomText(std::mt19937& rng, const std::string& alphabet, size_t maxLength) {
  // The alphabet must not be empty, since size() - 1 would wrap around to a huge upper bound.
  std::uniform_int_distribution<size_t> length(0, maxLength), pick(0, alphabet.size() - 1);
  std::string text;
  for (size_t n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
  return text;
}

std::string AllBytes() {
  std::string bytes;
  // Byte 0 is among them, so a random text can hold a NUL in its middle; std::string keeps its
  // length apart and carries it through.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// A random equation of numbers, operators and parentheses, as a user types.
std::string RandomEquation(std::mt19937& rng, int depth) {
  static const char* const kNumbers[] = {"0",    "1",   "2",    "7",     ".5",     "5.",
                                         "3.25", "1E5", "2E-3", "9E300", "1E-300", "123456789012",
                                         "-4",   "50"};
  static const char kOperators[] = "+-*/^R";
  std::uniform_int_distribution<int> choice(0, 9);
  std::string out;
  int terms = 1 + choice(rng) % 4;
  for (int t = 0; t < terms; ++t) {
    if (t > 0) out += kOperators[choice(rng) % 6];
    // While depth lasts, three terms in ten become an equation in parentheses with one level less.
    // At depth 0 each term is a number, so the recursion ends.
    if (depth > 0 && choice(rng) < 3) {
      out += "(" + RandomEquation(rng, depth - 1) + ")";
    } else {
      out += kNumbers[choice(rng) % 14];
    }
  }
  return out;
}

TEST(Robustness, ParseNumberOnAnyText) {
  // The fixed seed lets a failure come back on the next run with the same standard library.
  std::mt19937 rng(1996);
  const std::string typed = "0123456789+-.Ee ";
  const std::string bytes = AllBytes();
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds use only characters found in numbers, to get past the first character more often;
    // even rounds use any byte.
    std::string text = RandomText(rng, i % 2 ? typed : bytes, 30);
    ParsedNumber p = ParseNumber(text);
    ASSERT_TRUE(std::isfinite(p.value)) << text;
    ASSERT_GE(p.errorPos, 0);
    ASSERT_LE(p.errorPos, static_cast<int>(text.size()) + 1) << text;
    if (p.errorPos != 0) {
      ASSERT_EQ(p.value, 0) << text;
    }
    ASSERT_TRUE(std::isfinite(ParseNumberLenient(text)));
    CheckExponent(text, text);
  }
}

TEST(Robustness, EvaluatorOnAnyText) {
  std::mt19937 rng(1993);
  const std::string typed = "()*+-./0123456789ER^";
  const std::string bytes = AllBytes();
  for (int i = 0; i < 20000; ++i) {
    // Three rounds in four use the characters of equations, the fourth any byte.
    std::string text = RandomText(rng, i % 4 ? typed : bytes, 50);
    Evaluation e = EvaluateExpression(text);
    // An evaluation without evalError may still leave text that is no number, so the display is
    // checked only for results that ParseNumber accepts.
    if (!e.evalError && ParseNumber(e.result).errorPos == 0) {
      ASSERT_FALSE(FormatCalcResult(e.result).empty());
    }
  }
}

TEST(Robustness, StructuredEquationsGiveANumberOrAnError) {
  std::mt19937 rng(31);
  int evaluated = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string equation = RandomEquation(rng, 3);
    Evaluation e = EvaluateExpression(equation);
    if (e.evalError) continue;
    ParsedNumber value = ParseNumber(e.result);
    if (value.errorPos != 0) continue;  // a leftover word: the calculator beeps
    ++evaluated;
    ASSERT_TRUE(std::isfinite(value.value)) << equation;
  }
  // Guards the test itself: if nearly all of the 5000 equations ended in an error, the loop above
  // would pass while checking almost nothing.
  EXPECT_GT(evaluated, 1000);
}

TEST(Robustness, HostileEquations) {
  // These stress nesting, unmatched parentheses, runs of operators, missing operands, and products
  // and powers too large for a double. No particular result is expected, only a return and a
  // display for any number that comes out.
  const std::string cases[] = {
      std::string(50, '('),
      std::string(50, ')'),
      std::string(50, '9'),
      std::string(50, '^'),
      std::string(25, '-') + "5",
      "9E300*9E300*9E300",
      std::string(50, '.'),
      std::string(48, '(') + "1" + std::string(1, ')'),
      "1/0.0000000000000000000000000000000000000000000001",
      "2^2^2^2^2^2^2^2^2^2^2^2^2^2^2",
      "E",
      "R",
      "()()()()",
      "1R1R1R1R1R1R1R1R1R1R1R1R1R1R1R1R",
      "--------------------5",
  };
  for (const std::string& text : cases) {
    Evaluation e = EvaluateExpression(text);
    if (!e.evalError && ParseNumber(e.result).errorPos == 0) {
      EXPECT_FALSE(FormatCalcResult(e.result).empty());
    }
  }
}

// The displays of any double read back as the value, to their digits.
TEST(Robustness, DisplaysReadBackAsTheirValue) {
  std::mt19937_64 rng(2001);
  DisplaySettings real, scientific;
  ChooseScientific(scientific);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread over all exponents and both signs, so tiny and huge values come
    // up as readily as ordinary ones.
    uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x) || x == 0 || std::fabs(x) < 1E-300 || std::fabs(x) > 1E300) continue;
    for (const DisplaySettings* d : {&real, &scientific}) {
      std::string text = RowValueText(x, *d, false);
      size_t blank = text.find(" E");
      if (blank != std::string::npos) text.erase(blank, 1);
      ParsedNumber back = ParseNumber(text);
      ASSERT_EQ(back.errorPos, 0) << x << " shown as " << text;
      // Real mode writes small values with 14 decimals at most.
      double tolerance = std::max(std::fabs(x) * 1E-3, 2E-14);
      // The fixed part of the tolerance takes over below 2E-11, where a thousandth of the value is
      // less than 2E-14: for 1E-11 it would be 1E-14.
      ASSERT_NEAR(back.value, x, tolerance) << x << " shown as " << text;
    }
  }
}

}  // namespace
}  // namespace calc
