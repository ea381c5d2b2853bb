/*
 * Checks the calculator from typed equation to displayed text, and its stages one by one.
 * Calculate chains evaluation, number check and formatting, and the parameterized suites feed it
 * equations grouped by topic: pass order, refusals, signs and results near powers of ten. The last
 * tests look at the stages themselves: how blanks split an equation into words, what an operator
 * returns, how a lone number is handled and how deep parentheses may nest.
 */
#include "calc/calculator/expression.h"

#include <gtest/gtest.h>

#include "calc/entry/number_parse.h"

namespace calc {
namespace {

// What the display line shows after Enter, or "error" for the beep.
std::string Calculate(const std::string& equation) {
  Evaluation e = EvaluateExpression(equation);
  if (e.evalError) return "error";
  // Evaluation can succeed and still leave text that is no valid number or is too large, since a
  // lone operand may come back as it was typed. Both checks must pass before the result is
  // formatted.
  if (ParseNumber(e.result).errorPos != 0 || CheckExponent(e.result, "").failed) return "error";
  return FormatCalcResult(e.result);
}

struct CalcCase {
  const char* equation;
  const char* shown;
};

// GoogleTest finds this through the namespace of CalcCase and prints the equation in place of the
// raw bytes of the struct.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.equation; }

class Calculator : public ::testing::TestWithParam<CalcCase> {};

TEST_P(Calculator, Evaluates) {
  EXPECT_EQ(Calculate(GetParam().equation), GetParam().shown) << GetParam().equation;
}

// R is the root sign with its degree on the left, so 2R(50^2+50^2) is the square root of 5000. An
// operand or a closing parenthesis directly before an opening one multiplies, but nothing is
// implied after a closing one, so (2)3 is refused. Equal operators run left to right: 2^3^2 is
// 8^2, or 64.
INSTANTIATE_TEST_SUITE_P(
    Examples, Calculator,
    ::testing::Values(CalcCase{"(1+1/2)(2+2/3)(3+3/4)", "15"},
                      CalcCase{"2R(50^2+50^2)", "70.710678118655"}, CalcCase{"2(3)", "6"},
                      CalcCase{"(2)(3)", "6"}, CalcCase{"(2)3", "error"}, CalcCase{"((2)", "error"},
                      CalcCase{"-(5)+3", "-2"}, CalcCase{"-(2+3)", "-5"}, CalcCase{"3-(5)", "-2"},
                      CalcCase{"8/2*4", "16"}, CalcCase{"2^3^2", "64"}, CalcCase{"-2^2", "4"},
                      CalcCase{"5*", "0"}, CalcCase{"5/0", "error"}, CalcCase{"5/", "error"},
                      CalcCase{"0^2", "error"}, CalcCase{"2R-4", "error"},
                      CalcCase{"1/3", "0.3333333333333"}, CalcCase{"15", "15"},
                      CalcCase{"2^50", "1.1258999068426E+15"}, CalcCase{"7", "7"},
                      CalcCase{"0", "0"}));

// Results just below a power of ten are shown at their size.
INSTANTIATE_TEST_SUITE_P(NearPowersOfTen, Calculator,
                         ::testing::Values(CalcCase{"1/3*3", "1"}, CalcCase{"10/3*3", "10"},
                                           CalcCase{"100/3*3", "100"}, CalcCase{"1/30*3", "0.1"},
                                           CalcCase{"1E13/3*3", "10000000000000"},
                                           CalcCase{"1E14/3*3", "1.0E+14"},
                                           CalcCase{"1E-13/3*3", "1.0E-13"}));

// Each kind of operator has its own pass over the whole text. In 3R8^2 the power comes first,
// giving the cube root of 64, and 2*6/3 divides before it multiplies. An E belongs to its number,
// so 1/3E12 means 1/(3E12).
INSTANTIATE_TEST_SUITE_P(
    PassOrder, Calculator,
    ::testing::Values(
        // power before root, division, multiplication and the signs
        CalcCase{"2+3^2", "11"}, CalcCase{"2*3^2", "18"}, CalcCase{"3R8^2", "4"},
        CalcCase{"2R16/2", "2"}, CalcCase{"8/2R16", "2"}, CalcCase{"12/2/3", "2"},
        CalcCase{"2*6/3", "4"}, CalcCase{"1-2*3", "-5"}, CalcCase{"10-2-3", "5"},
        CalcCase{"-5+2", "-3"}, CalcCase{"5+-3", "2"}, CalcCase{"5--3", "8"}, CalcCase{"5-+3", "2"},
        CalcCase{"5*-3", "-15"}, CalcCase{"-5*-3", "15"}, CalcCase{"2^-1", "0.5"},
        CalcCase{"2^0.5", "1.4142135623731"}, CalcCase{"3-(-2)", "5"}, CalcCase{"3*-(1+1)", "-6"},
        CalcCase{"2^-(1+1)", "0.25"}, CalcCase{"1.5E3+1", "1501"}, CalcCase{"1E-3*2", "0.002"},
        CalcCase{"2.5*4", "10"}, CalcCase{"((((1+2))))*3", "9"}, CalcCase{"(1+2)*(3+4)-(5)", "16"},
        CalcCase{"1234567890123", "1234567890123"}, CalcCase{"1E20", "1.0E+20"},
        CalcCase{"1/3E12", "3.333333333E-13"}, CalcCase{"1/3E13", "3.3333333333333E-14"},
        CalcCase{"-1/4", "-0.25"}));

// The range limit is the calculator's own and lies well below that of a double: 1E300*10000 would
// be 1E304, which a double holds, yet it is an error. Valid operands are therefore no guarantee of
// a valid result.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Calculator,
    ::testing::Values(CalcCase{"(2)0", "error"}, CalcCase{"(2).5", "error"},
                      CalcCase{"(2)E3", "error"}, CalcCase{")(", "error"}, CalcCase{"()", "error"},
                      CalcCase{"(*2)", "error"}, CalcCase{"(R2)", "error"},
                      CalcCase{"1.2.3*2", "error"}, CalcCase{"(1+1).5", "error"},
                      CalcCase{"1.2.3.4.5.6.7", "error"}, CalcCase{"1E200*1E200", "error"},
                      CalcCase{"1E300*10000", "error"}, CalcCase{"9E300+9E300", "error"},
                      CalcCase{"2^10000", "error"}, CalcCase{"1E301", "error"},
                      CalcCase{"5E+", "error"}, CalcCase{"+", "error"}, CalcCase{"2**3", "error"},
                      CalcCase{"*5+3", "error"}, CalcCase{"-2^0.5", "error"},
                      CalcCase{"0R5", "error"}, CalcCase{"2R0", "error"}));

// A "+" or "-" between two operands acts after the power and root passes; the
// sign of a number that stands first or right after an operator is the
// number's own, as written.
INSTANTIATE_TEST_SUITE_P(
    SignsAndPowers, Calculator,
    ::testing::Values(CalcCase{"-2^2", "4"}, CalcCase{"-5+2", "-3"}, CalcCase{"5*-3", "-15"},
                      CalcCase{"3-2^2", "-1"}, CalcCase{"10-3^2", "1"}, CalcCase{"2-3R8", "0"},
                      CalcCase{"10-2^3", "2"}, CalcCase{"2+3^2", "11"}, CalcCase{"1-2R9", "-2"},
                      CalcCase{"10-2^2^2", "-6"}, CalcCase{"10-2*3^2", "-8"},
                      CalcCase{"10-8/2^2", "8"}, CalcCase{"5-2R16/2", "3"}, CalcCase{"5--2^2", "1"},
                      CalcCase{"5+-2^2", "9"}, CalcCase{"2^-2", "0.25"},
                      CalcCase{"3-(2+3)^2", "-22"}, CalcCase{"3-(0-2)^2", "-1"},
                      CalcCase{"1E2-3^2", "91"}, CalcCase{"1E-2-1", "-0.99"},
                      CalcCase{"5.-1^2", "4"}, CalcCase{"3-.5^2", "2.75"}, CalcCase{"5---3", "2"},
                      CalcCase{"--5", "5"}, CalcCase{"5-", "error"}, CalcCase{"1E--5", "error"}));

// A negative base works with whole exponents, where parity decides the sign: -2^3 is -8 and -2^2
// is 4. With 0.5 there is no real result, and the refusal suite expects an error.
TEST(CalculatorSigns, NegativeBasesFollowTheExponentParity) {
  EXPECT_EQ(Calculate("-2^3"), "-8");
  EXPECT_EQ(Calculate("-2^2"), "4");
  EXPECT_EQ(Calculate("-2^-1"), "-0.5");
}

// An operator between two operands stands alone; a sign that begins the
// text or follows an operator stays joined to its number, and two such signs
// fold into one.
TEST(NormalizeExpressionTest, PutsBlanksAroundOperators) {
  // Complete equations alternate operands and operators, so their word count is odd. In 5---3 the
  // first sign is the operator and the other two fold into a plus, giving 5 - +3. A sign after E
  // belongs to the exponent, so 1E--5 stays one word and is refused later as a number.
  const struct {
    const char* in;
    const char* out;
    int words;
  } cases[] = {{"5+3", "5 + 3", 3},
               {"5*-3", "5 * -3", 3},
               {"5+-3", "5 + -3", 3},
               {"1E+5-2", "1E+5 - 2", 3},
               {"2R9", "2 R 9", 3},
               {" 2 ^ 3 ", "2 ^ 3", 3},
               {"-5+2", "-5 + 2", 3},
               {"3-2^2", "3 - 2 ^ 2", 5},
               {"5---3", "5 - +3", 3},
               {"5.-3", "5. - 3", 3},
               {"1E--5", "1E--5", 1},
               {"+", "+", 1},
               {"", "", 0}};
  for (const auto& c : cases) {
    NormalizedExpression n = NormalizeExpression(c.in);
    EXPECT_EQ(n.text, c.out) << c.in;
    EXPECT_EQ(n.wordCount, c.words) << c.in;
  }
}

TEST(OperationsTest, ResultWordsCarryTheirSign) {
  // Positive results carry a plus sign, so the word always begins with its sign.
  EXPECT_EQ(ApplyOperator('*', "2", "4").word, "+8.00000000000000E+0000");
  EXPECT_EQ(ApplyOperator('+', "2", "-4").word, "-2.00000000000000E+0000");
  // An empty operand counts as 0. That is why 5/ is an error in the examples above while 5* shows
  // 0.
  EXPECT_TRUE(ApplyOperator('/', "1", "").evalError);
  EXPECT_EQ(ApplyOperator('*', "5", "").word, "+0.00000000000000E+0000");
}

TEST(FlatExpression, LongSingleNumbersTakeTheExponentForm) {
  // Eleven digits switch to the exponent form, with a blank in the sign position; ten digits come
  // back unchanged. Formatting turns such a result into plain digits again, as 1234567890123 shows
  // above.
  EXPECT_EQ(EvaluateFlat("12345678901").result, " 1.23456789010000E+010");
  EXPECT_EQ(EvaluateFlat("1234567890").result, "1234567890");
}

TEST(ExpressionDepth, FiftyNestedParentheses) {
  std::string deep = std::string(50, '(') + "1+1" + std::string(50, ')');
  EXPECT_EQ(Calculate(deep), "2");
  // One closing parenthesis is missing, and at this depth that must still be noticed.
  EXPECT_EQ(Calculate(std::string(50, '(') + "2" + std::string(49, ')')), "error");
}

}  // namespace
}  // namespace calc
