// FIND: the lines of files, or of its input, that hold a text.
//
//   FIND [/V] [/C] [/N] [/I] "string" [[drive:][path]filename[ ...]]
//
// /V the lines without it, /C only their count, /N with line numbers, /I
// without regard to case. A quote inside the string is written twice. Exit
// code 0 when a line was found, 1 when none was, 2 on an error.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/text.h"
#include "host/dos/errors.h"
#include "tools/command/interrupt.h"
#include "tools/command/line_writer.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/file_param.h"
#include "tools/command/parse/wildcard_name.h"
#include "tools/dos/text_lines.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr int kFound = 0;
constexpr int kNotFound = 1;
constexpr int kError = 2;
constexpr char kFormat[] = "FIND: Parameter format not correct";
constexpr char kSwitch[] = "FIND: Invalid switch";

struct FindSetup {
  bool invert = false, count = false, numbers = false, ignoreCase = false;
  bool haveText = false;
  std::string text;
  std::vector<std::string> files;
};

// The quoted string at `at` (at its opening quote); `at` moves past it.
bool ReadQuoted(std::string_view tail, size_t& at, std::string& text) {
  for (++at; at < tail.size(); ++at) {
    if (tail[at] != '"') {
      text += tail[at];
    } else if (at + 1 < tail.size() && tail[at + 1] == '"') {
      text += '"';
      ++at;
    } else {
      ++at;
      return true;
    }
  }
  return false;
}

// A word up to the next blank; quotes group blanks and are dropped.
std::string ReadWord(std::string_view tail, size_t& at) {
  std::string word;
  bool quoted = false;
  for (; at < tail.size(); ++at) {
    char c = tail[at];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

bool ApplySwitch(char letter, FindSetup& setup) {
  switch (base::AsciiUpper(letter)) {
    case 'V':
      setup.invert = true;
      return true;
    case 'C':
      setup.count = true;
      return true;
    case 'N':
      setup.numbers = true;
      return true;
    case 'I':
      setup.ignoreCase = true;
      return true;
    default:
      return false;
  }
}

// Reads the command tail; the message on a mistake, else empty.
std::string ReadSetup(std::string_view tail, FindSetup& setup) {
  size_t at = 0;
  while (at < tail.size()) {
    char c = tail[at];
    if (c == ' ' || c == '\t') {
      ++at;
    } else if (c == '/') {
      if (at + 1 >= tail.size() || !ApplySwitch(tail[at + 1], setup)) return kSwitch;
      at += 2;
      if (at < tail.size() && tail[at] != ' ' && tail[at] != '\t' && tail[at] != '/')
        return kSwitch;
    } else if (!setup.haveText) {
      if (c != '"' || !ReadQuoted(tail, at, setup.text)) return kFormat;
      setup.haveText = true;
    } else {
      setup.files.push_back(ReadWord(tail, at));
    }
  }
  return setup.haveText ? std::string() : std::string(kFormat);
}

bool Holds(const FindSetup& setup, const std::string& line) {
  if (!setup.ignoreCase) return line.find(setup.text) != std::string::npos;
  auto same = [](char a, char b) { return base::AsciiUpper(a) == base::AsciiUpper(b); };
  return std::search(line.begin(), line.end(), setup.text.begin(), setup.text.end(), same) !=
         line.end();
}

// Goes through one text; returns the count of lines found.
long SearchText(const ToolCall& call, const FindSetup& setup, int fd, int& readError) {
  LineReader reader(fd);
  command::LineWriter out(call.streams);
  std::string line;
  long found = 0;
  for (long number = 1; reader.Next(line); ++number) {
    if (Holds(setup, line) == setup.invert) continue;
    ++found;
    if (setup.count) continue;
    if (setup.numbers) out.Text("[" + std::to_string(number) + "]");
    out.Line(line);
  }
  out.Flush();
  readError = reader.error();
  return found;
}

// The files a name stands for, with the names FIND shows for them.
std::vector<std::pair<std::string, std::string>> FilesOf(const std::string& name, int& error) {
  std::vector<std::pair<std::string, std::string>> files;
  error = 0;
  if (!command::HasWildcards(name)) {
    files.emplace_back(name, base::AsciiUpper(name));
    return files;
  }
  command::FileParam named;
  error = command::ReadFileParam(name, named);
  std::vector<dos::SearchRec> entries;
  if (error == 0) error = MatchingEntries(named.folder, named.pattern, 0, entries);
  for (const dos::SearchRec& rec : entries)
    files.emplace_back(InFolder(named.folder, rec.name), named.typed + rec.name);
  if (error == 0 && files.empty()) error = dos::kErrFileNotFound;
  return files;
}

}  // namespace

int FindCommand(const ToolCall& call) {
  FindSetup setup;
  std::string problem = ReadSetup(call.tail, setup);
  if (!problem.empty()) {
    SayLine(call, problem);
    return kError;
  }
  if (setup.files.empty()) {
    int readError = 0;
    long found = SearchText(call, setup, call.streams.in, readError);
    if (setup.count) SayLine(call, std::to_string(found));
    return readError != 0 ? kError : found > 0 ? kFound : kNotFound;
  }
  bool anyFound = false, anyError = false;
  for (const std::string& name : setup.files) {
    int error = 0;
    for (const auto& [dosPath, shown] : FilesOf(name, error)) {
      if (command::InterruptPending()) return kError;
      int fd = -1;
      int openError = OpenText(dosPath, fd);
      if (openError != 0) {
        SayLine(call, openError == dos::kErrAccessDenied || openError == dos::kErrFileNotFound
                          ? msg::kFileNotFoundNamed + shown
                          : ErrorNaming(openError, shown));
        anyError = true;
        continue;
      }
      Say(call, "\r\n---------- " + shown);
      if (!setup.count) Say(call, "\r\n");
      int readError = 0;
      long found = SearchText(call, setup, fd, readError);
      close(fd);
      if (setup.count) SayLine(call, ": " + std::to_string(found));
      anyFound = anyFound || found > 0;
      anyError = anyError || readError != 0;
    }
    if (error != 0) {
      SayLine(call, msg::kFileNotFoundNamed + base::AsciiUpper(name));
      anyError = true;
    }
  }
  if (command::InterruptPending()) return kError;
  return anyError ? kError : anyFound ? kFound : kNotFound;
}

}  // namespace dostools
