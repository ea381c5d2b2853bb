// FOR %v IN (set) DO command: the command once for each word of the set, a
// pattern giving the names of the files it matches.
#include "base/text.h"
#include "host/dos/search.h"
#include "tools/command/internal_commands.h"
#include "tools/command/interrupt.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

struct ForLoop {
  std::string variable;  // "%f"
  std::vector<std::string> set;
  std::string command;
};

// Compares without regard to case, but word itself must be given in upper case. A "(" may follow
// directly, so "IN(" is read like "IN (".
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && base::AsciiUpper(text.substr(0, word.size())) == word &&
         (text.size() == word.size() || text[word.size()] == ' ' || text[word.size()] == '\t' ||
          text[word.size()] == '(');
}

// Reads the parts strictly from left to right, cutting each off the front of text. On false, loop
// may be partly filled and must not be used.
bool ReadLoop(std::string_view text, ForLoop& loop) {
  text = base::TrimBlanks(text);
  // The variable is "%" and one character; a second "%" is refused.
  if (text.size() < 2 || text[0] != '%' || text[1] == '%' || text[1] == ' ') return false;
  loop.variable = std::string(text.substr(0, 2));
  text = base::TrimBlanks(text.substr(2));
  if (!StartsWithWord(text, "IN")) return false;
  text = base::TrimBlanks(text.substr(2));
  if (text.empty() || text.front() != '(') return false;
  // The first ")" ends the set, so no word of the set can contain one.
  size_t close = text.find(')');
  if (close == std::string_view::npos) return false;
  loop.set = SplitWords(text.substr(1, close - 1), WordRules::kBatch);
  text = base::TrimBlanks(text.substr(close + 1));
  if (!StartsWithWord(text, "DO")) return false;
  loop.command = std::string(base::TrimBlanks(text.substr(2)));
  return !loop.command.empty();
}

// Plain words pass through unchecked, whether or not such a file exists; a pattern without matches
// adds nothing. The order of the set is kept.
std::vector<std::string> Values(const std::vector<std::string>& set) {
  std::vector<std::string> values;
  for (const std::string& item : set) {
    if (!HasWildcards(item)) {
      values.push_back(item);
      continue;
    }
    std::string folder = SplitDosPath(item).folder;
    dos::SearchRec rec;
    for (int error = dos::FindFirst(item, 0, rec); error == 0; error = dos::FindNext(rec))
      values.push_back(JoinDosPath(folder, rec.name));
  }
  return values;
}

// Replaces each occurrence, with case counting: "%f" does not match "%F". With value "X", "COPY %f
// A:%f" becomes "COPY X A:X". The search goes on in command behind the variable, so a value that
// contains the variable is not expanded again.
std::string Substitute(const std::string& command, const std::string& variable,
                       const std::string& value) {
  std::string out;
  size_t start = 0;
  for (size_t at = command.find(variable); at != std::string::npos;
       at = command.find(variable, start)) {
    out += command.substr(start, at - start) + value;
    start = at + variable.size();
  }
  return out + command.substr(start);
}

}  // namespace

void ForCommand(Interpreter& interp, const Invocation& call) {
  ForLoop loop;
  if (!ReadLoop(call.tail, loop)) {
    SayLine(call.streams, msg::kSyntaxError);
    return;
  }
  // Checked before the loop starts, so a nested FOR is refused without any command having run.
  if (ParseCommand(loop.command).name == "FOR") {
    SayLine(call.streams, "FOR cannot be nested");
    return;
  }
  // The whole list is built before the first command runs, so files that the commands create or
  // delete do not change it.
  for (const std::string& value : Values(loop.set)) {
    // Tested before each round, so that an exit request or an interrupt during one command stops
    // the rest.
    if (interp.exitRequested || InterruptPending()) return;
    RunCommand(interp, Substitute(loop.command, loop.variable, value), call.streams);
  }
}

}  // namespace command
