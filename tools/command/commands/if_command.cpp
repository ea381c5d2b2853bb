// IF [NOT] EXIST name, IF [NOT] ERRORLEVEL n, IF [NOT] a==b, each followed
// by the command to run when the condition holds.
#include "base/text.h"
#include "host/dos/files.h"
#include "host/dos/search.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

// Takes the next word (quotes grouped and kept) off the front of text.
std::string NextWord(std::string_view& text) {
  text = base::TrimBlanks(text);
  size_t end = 0;
  bool quoted = false;
  while (end < text.size() && (quoted || (text[end] != ' ' && text[end] != '\t'))) {
    if (text[end] == '"') quoted = !quoted;
    ++end;
  }
  std::string word(text.substr(0, end));
  text.remove_prefix(end);
  return word;
}

std::string PeekWord(std::string_view text) { return NextWord(text); }

bool Exists(const std::string& name) {
  if (!HasWildcards(name)) return dos::FileExists(name);
  dos::SearchRec rec;
  return dos::FindFirst(name, 0, rec) == 0;
}

bool ReadNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 5) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Reads "a==b" off the front of text; false on a syntax error.
bool ReadComparison(std::string_view& text, bool& holds) {
  size_t equals = text.find("==");
  if (equals == std::string_view::npos) return false;
  std::string_view left = base::TrimBlanks(text.substr(0, equals));
  text.remove_prefix(equals + 2);
  std::string right = NextWord(text);
  if (left.find_first_of(" \t") != std::string_view::npos && left.front() != '"') return false;
  holds = left == right;
  return true;
}

}  // namespace

void IfCommand(Interpreter& interp, const Invocation& call) {
  std::string_view text = call.tail;
  bool negate = base::AsciiUpper(PeekWord(text)) == "NOT";
  if (negate) NextWord(text);
  std::string keyword = base::AsciiUpper(PeekWord(text));
  bool holds = false;
  bool ok = true;
  if (keyword == "EXIST") {
    NextWord(text);
    std::string name = NextWord(text);
    ok = !name.empty();
    holds = ok && Exists(name);
  } else if (keyword == "ERRORLEVEL") {
    NextWord(text);
    int level = 0;
    ok = ReadNumber(NextWord(text), level);
    holds = interp.errorLevel >= level;
  } else {
    ok = ReadComparison(text, holds);
  }
  std::string_view command = base::TrimBlanks(text);
  if (!ok || command.empty()) {
    SayLine(call.streams, msg::kSyntaxError);
    return;
  }
  if (holds != negate) RunCommand(interp, command, call.streams);
}

}  // namespace command
