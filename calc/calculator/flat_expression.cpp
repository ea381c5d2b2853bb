#include <vector>

#include "calc/calculator/expression.h"
#include "calc/entry/digit_text.h"
#include "calc/entry/number_format.h"
#include "calc/entry/number_parse.h"

namespace calc {
namespace {

using Words = std::vector<std::string>;

bool IsProductOperator(char ch) {
  return ch == '*' || ch == '/' || ch == 'R' || ch == '^' || ch == 'r';
}

bool IsSign(char ch) { return ch == '+' || ch == '-'; }

// A "+" or "-" after a digit or a point is an operator; anywhere else it is
// the sign of the number that follows.
bool EndsOperand(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

Words SplitWords(std::string_view text) {
  Words words;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string JoinWords(const Words& words) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

// Words first to last (inclusive, clamped to the text) become one word.
void ReplaceWords(Words& words, int first, int last, const std::string& word) {
  if (first < 0) first = 0;
  if (last >= static_cast<int>(words.size())) last = static_cast<int>(words.size()) - 1;
  words.erase(words.begin() + first, words.begin() + last + 1);
  words.insert(words.begin() + first, word);
}

// Applies every operator of one kind, left to right; each result replaces
// the operator and its two operands, and the scan starts again.
bool OperatorPass(Words& words, char op) {
  for (int k = 0; k < static_cast<int>(words.size());) {
    const std::string& word = words[k];
    bool match = word.size() == 1 && (word[0] == op || (op == 'R' && word[0] == 'r'));
    if (!match) {
      ++k;
      continue;
    }
    std::string a = k > 0 ? words[k - 1] : "";
    std::string b = k + 1 < static_cast<int>(words.size()) ? words[k + 1] : "";
    Operation result = ApplyOperator(op, a, b);
    if (result.evalError) return false;
    ReplaceWords(words, k - 1, k + 1, result.word);
    k = 0;
  }
  return true;
}

// The operand a lone sign stands before: the sign joined to the word after
// it, two signs folded into one.
std::string SignedOperand(char sign, const std::string& word) {
  if (word.empty() || !IsSign(word[0])) return sign + word;
  return (sign == word[0] ? '+' : '-') + word.substr(1);
}

// A lone sign between two operands acts now, after the other passes: the
// word after it, with that sign, is added to the word before it.
bool SignPass(Words& words) {
  for (int k = 1; words.size() > 1 && k < static_cast<int>(words.size());) {
    const std::string& word = words[k];
    if (word.size() == 1 && IsSign(word[0])) {
      const std::string after = k + 1 < static_cast<int>(words.size()) ? words[k + 1] : "";
      ReplaceWords(words, k, k + 1, SignedOperand(word[0], after));
    }
    if (!IsSign(words[k][0])) {
      ++k;
      continue;
    }
    Operation sum = ApplyOperator('+', words[k - 1], words[k]);
    if (sum.evalError) return false;
    ReplaceWords(words, k - 1, k, sum.word);
    k = 1;
  }
  return true;
}

// The text so far ends with the sign of a number (not an exponent's).
bool IsNumberSign(const std::string& out) {
  if (!IsSign(out.back())) return false;
  return out.size() < 2 || (out[out.size() - 2] != 'E' && out[out.size() - 2] != 'e');
}

// A single number: a long one is written in the exponent form.
Evaluation SingleWord(const std::string& word) {
  if (CheckExponent(word, "").failed) return {"", true};
  if (word.size() <= 10 || word[0] == 'E') return {word, false};
  ParsedNumber number = ParseNumber(word);
  if (number.errorPos != 0) return {"", true};
  std::string text = FormatE23(number.value);
  text.erase(19, 1);  // the first exponent digit
  return {text, false};
}

}  // namespace

int WordCount(std::string_view text) { return static_cast<int>(SplitWords(text).size()); }

NormalizedExpression NormalizeExpression(std::string_view text) {
  const std::string plain = WithoutBlanks(text);
  if (plain.size() <= 1) return {plain, WordCount(plain)};
  std::string out(1, plain[0]);
  for (size_t i = 1; i < plain.size(); ++i) {
    char ch = plain[i], before = plain[i - 1];
    bool exponentSign = before == 'E' || before == 'e';
    if (exponentSign || !(IsProductOperator(ch) || IsSign(ch))) {
      out += ch;
    } else if (IsProductOperator(ch) || EndsOperand(before)) {
      // An operator between two operands stands alone.
      out += ' ';
      out += ch;
      out += ' ';
    } else if (IsNumberSign(out)) {
      out.back() = out.back() == ch ? '+' : '-';  // a second sign of the same number
    } else {
      out += ch;  // the sign of the number after it
    }
  }
  return {out, WordCount(out)};
}

Evaluation EvaluateFlat(std::string_view text) {
  Words words = SplitWords(NormalizeExpression(text).text);
  if (words.empty()) return {"", true};
  if (words.size() == 1) return SingleWord(words[0]);
  for (char op : {'^', 'R', '/', '*'})
    if (!OperatorPass(words, op)) return {"", true};
  if (!SignPass(words)) return {"", true};
  return {JoinWords(words), false};
}

}  // namespace calc
