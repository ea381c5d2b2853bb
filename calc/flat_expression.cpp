#include <vector>

#include "calc/expression.h"
#include "calc/number_format.h"
#include "calc/number_parse.h"

namespace calc {
namespace {

using Words = std::vector<std::string>;

bool IsProductOperator(char ch) {
  return ch == '*' || ch == '/' || ch == 'R' || ch == '^' || ch == 'r';
}

bool IsSign(char ch) { return ch == '+' || ch == '-'; }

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

// A lone sign followed by a signed word: the two signs become one, joined to
// the number (to the word after a lone second sign).
void CombineSigns(Words& words, int k) {
  const int count = static_cast<int>(words.size());
  const std::string& first = words[k];
  if (first.size() != 1 || !IsSign(first[0]) || k + 1 >= count) return;
  const std::string& second = words[k + 1];
  if (second.empty() || !IsSign(second[0])) return;
  char sign = first[0] == second[0] ? '+' : '-';
  if (second.size() == 1) {
    std::string after = k + 2 < count ? words[k + 2] : "";
    ReplaceWords(words, k, k + 2, sign + after);
  } else {
    ReplaceWords(words, k, k + 1, sign + second.substr(1));
  }
}

// Adds every signed word to the word before it.
bool SignPass(Words& words) {
  for (int k = 1; words.size() > 1 && k < static_cast<int>(words.size());) {
    bool signedWord = IsSign(words[k][0]);
    CombineSigns(words, k);
    if (!signedWord) {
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
  std::string plain;
  for (char ch : text)
    if (ch != ' ') plain += ch;
  if (plain.size() <= 1) return {plain, WordCount(plain)};
  std::string out(1, plain[0]);
  for (size_t i = 1; i < plain.size(); ++i) {
    char ch = plain[i], before = plain[i - 1];
    bool exponentSign = before == 'E' || before == 'e';
    if (exponentSign || !(IsProductOperator(ch) || IsSign(ch))) {
      out += ch;
    } else if (IsProductOperator(ch)) {
      out += ' ';
      out += ch;
      out += ' ';
    } else if (out.size() >= 2 && IsProductOperator(out[out.size() - 2])) {
      out += ch;  // the sign of the operand after "*", "/", "R" or "^"
    } else {
      out += ' ';
      out += ch;
      if (before < '0' || before > '9') out += ' ';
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
