/*
 * Evaluates an equation by rewriting its text. Each round puts in implied products, checks the
 * parentheses and replaces the innermost pair by its value, until a text without parentheses goes
 * to EvaluateFlat as a whole. The checks are repeated because each replacement makes a new text.
 */
#include "calc/calculator/expression.h"

#include "base/text.h"
#include "calc/entry/number_parse.h"

namespace calc {
namespace {

// The evaluator's texts grow with every result word; this bounds the work a
// pathological equation can cause (a 50-character equation stays far below).
constexpr size_t kMaxWorkText = 4096;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Implied multiplication: "2(", "2.(" and ")(" get a "*" between them.
std::string InsertImpliedProducts(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '(' && i > 0 && (IsDigit(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == ')'))
      out += '*';
    out += ch;
  }
  return out;
}

// A ")" directly followed by a number would run into it: (2)3, (2)0, (2).5
// and (2)E3 are all refused.
bool NumberFollowsParenthesis(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    char next = text[i + 1];
    if (text[i] == ')' && (IsDigit(next) || next == '.' || next == 'E' || next == 'e')) return true;
  }
  return false;
}

bool BalancedCounts(const std::string& text) {
  // Counts alone let ")(" pass; EvaluateExpression refuses it when no ")" follows the last "(".
  size_t open = 0, close = 0;
  for (char ch : text) {
    open += ch == '(';
    close += ch == ')';
  }
  return open == close;
}

// A leading "+" or "-" is accepted, as the sign of the first number.
bool BadInnerStart(const std::string& inner) {
  if (inner.empty()) return true;
  char ch = inner[0];
  return ch == '*' || ch == '/' || ch == 'E' || ch == 'e' || ch == 'R' || ch == 'r' || ch == '^';
}

}  // namespace

Evaluation EvaluateExpression(std::string_view equation) {
  const Evaluation failed{"", true};
  std::string text(equation);
  for (;;) {
    if (text.size() > kMaxWorkText) return failed;
    text = InsertImpliedProducts(text);
    if (NumberFollowsParenthesis(text) || !BalancedCounts(text)) return failed;
    if (text.size() == 1) return {text, false};
    // No other "(" follows the last one, so the next ")" closes it and the text between has no
    // parentheses.
    size_t open = text.rfind('(');
    if (open == std::string::npos) {
      Evaluation flat = EvaluateFlat(text);
      flat.result = std::string(base::TrimBlanks(flat.result));
      return flat;
    }
    size_t close = text.find(')', open);
    if (close == std::string::npos) return failed;
    std::string inner = text.substr(open + 1, close - open - 1);
    if (BadInnerStart(inner)) return failed;
    std::string before = text.substr(0, open);
    std::string replacement;
    if (ParseNumber(inner).errorPos == 0) {
      replacement = inner;
      // As a factor the minus acts after a power: "-(2)^2" becomes "-1*2^2", which is -4, while
      // "-2^2" would take -2 as the base and give 4.
      if (before == "-") before = "-1*";
    } else {
      Evaluation flat = EvaluateFlat(inner);
      if (flat.evalError) return failed;
      replacement = std::string(base::TrimBlanks(flat.result));
      // In "5-(1+2)" the result "+3.0..." takes over the minus before it. A negative result keeps
      // its own sign, and EvaluateFlat folds the two.
      if (!before.empty() && before.back() == '-' && !replacement.empty() &&
          replacement[0] == '+') {
        before.pop_back();
        replacement[0] = '-';
      }
    }
    text = before + replacement + text.substr(close + 1);
  }
}

}  // namespace calc
