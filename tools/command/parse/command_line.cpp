/*
 * Takes a typed line apart in stages: the line into pipeline parts, a part into plain text and
 * redirections, that text into a command name and raw tail, and a tail into words. The functions
 * keep no state between calls. ParseCommand and SplitWords do not look for pipe or redirection
 * signs, so those must be taken out beforehand. In the scans that track quotes, a double quote
 * flips the state, and an unclosed one holds to the end of the text.
 */
#include "tools/command/parse/command_line.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "tools/command/internal_commands.h"

namespace command {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsInternalDelimiter(char c) { return IsBlank(c) || c == ',' || c == ';' || c == '='; }

// Characters that may follow an internal name directly ("CD\", "ECHO.").
bool EndsInternalName(char c) {
  return IsInternalDelimiter(c) || c == '/' || c == '\\' || c == '.' || c == '+' || c == '"' ||
         c == ':';
}

// A backslash, dot or colon stays in the name, so "C:\UTIL\X.EXE/A" gives the name "C:\UTIL\X.EXE"
// and the tail "/A".
bool EndsProgramName(char c) { return IsInternalDelimiter(c) || c == '/'; }

// Reads the file name after a redirection sign; returns its end.
size_t ReadRedirectionName(std::string_view text, size_t pos, std::string& name) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool quoted = false;
  while (pos < text.size()) {
    char c = text[pos];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (IsBlank(c) || c == '<' || c == '>' || c == '|')) {
      // The stopping character stays unread for the caller's loop, so ">A>B" is taken as two
      // redirections.
      break;
    } else {
      name += c;
    }
    ++pos;
  }
  return pos;
}

}  // namespace

std::vector<std::string> SplitPipeline(std::string_view line) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == '|' && !quoted) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

Segment ExtractRedirections(std::string_view segment) {
  Segment result;
  bool quoted = false;
  size_t pos = 0;
  while (pos < segment.size()) {
    char c = segment[pos];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '>' && c != '<')) {
      // Quote signs are copied too, because ParseCommand and SplitWords still need them.
      result.text += c;
      ++pos;
      continue;
    }
    bool append = c == '>' && pos + 1 < segment.size() && segment[pos + 1] == '>';
    std::string name;
    pos = ReadRedirectionName(segment, pos + (append ? 2 : 1), name);
    // Scanning goes on, but the flag is never set back: one missing name marks the whole segment,
    // even when a later redirection has one.
    if (name.empty()) result.ok = false;
    if (c == '<') {
      result.redirection.input = name;
    } else {
      result.redirection.output = name;
      result.redirection.append = append;
    }
  }
  return result;
}

bool IsInternalName(std::string_view upperName) { return FindInternal(upperName) != nullptr; }

ParsedCommand ParseCommand(std::string_view text) {
  ParsedCommand parsed;
  text = base::TrimBlanks(text);
  while (!text.empty() && (text.front() == '@' || IsBlank(text.front()))) text.remove_prefix(1);
  if (text.empty()) return parsed;

  if (text.front() == '"') {
    size_t close = text.find('"', 1);
    if (close == std::string_view::npos) close = text.size();
    parsed.kind = CommandKind::kExternal;
    parsed.name = std::string(text.substr(1, close - 1));
    // An unclosed quote puts close at the end of the text, and min keeps the start within the
    // range substr accepts. For "A B" /X in quotes as shown, the name is A B and the tail is "
    // /X".
    parsed.tail = std::string(text.substr(std::min(close + 1, text.size())));
    return parsed;
  }

  if (text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    parsed.kind = CommandKind::kDrive;
    parsed.name = base::AsciiUpper(text);
    return parsed;
  }

  size_t letters = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])))
    ++letters;
  std::string word = base::AsciiUpper(text.substr(0, letters));
  // The whole run of letters must be the name: "DIR2" stops at the digit, which ends no internal
  // name, and goes on as external. "CD\UTIL" gives CD with the tail "\UTIL", delimiter included.
  if (letters > 0 && IsInternalName(word) &&
      (letters == text.size() || EndsInternalName(text[letters]))) {
    parsed.kind = CommandKind::kInternal;
    parsed.name = word;
    parsed.tail = std::string(text.substr(letters));
    return parsed;
  }

  size_t end = 0;
  while (end < text.size() && !EndsProgramName(text[end])) ++end;
  parsed.kind = CommandKind::kExternal;
  parsed.name = std::string(text.substr(0, end));
  parsed.tail = std::string(text.substr(end));
  return parsed;
}

std::vector<std::string> SplitWords(std::string_view tail, WordRules rules) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  auto finish = [&] {
    // Testing inWord instead of the text lets a quoted empty string count as a word.
    if (inWord) words.push_back(word);
    word.clear();
    inWord = false;
  };
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
      if (rules == WordRules::kBatch) word += c;
      continue;
    }
    bool separates = rules == WordRules::kProgram ? IsBlank(c) : IsInternalDelimiter(c);
    if (!quoted && separates) {
      finish();
      continue;
    }
    // Ends the word before a switch, so "A/W/P" gives "A", "/W" and "/P".
    if (!quoted && rules == WordRules::kInternal && c == '/' && !word.empty()) finish();
    word += c;
    inWord = true;
  }
  finish();
  return words;
}

}  // namespace command
