// Reading a DOS command line: pipes, redirections, the command name and the
// words of its tail. Pure text work; nothing here touches files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command {

// Where a command's input comes from and its output goes to; empty when not
// redirected.
struct Redirection {
  std::string input;
  std::string output;
  bool append = false;
};

struct Segment {
  std::string text;  // the command with its redirections taken out
  Redirection redirection;
  bool ok = true;  // false: a redirection without a file name
};

// The parts of a line between pipe signs outside double quotes. A line
// without pipes gives one part. Empty parts are kept (the caller refuses
// them).
std::vector<std::string> SplitPipeline(std::string_view line);

// Takes ">name", ">>name" and "<name" (blanks allowed after the sign) out of
// a segment. The last of each kind wins, as in DOS.
Segment ExtractRedirections(std::string_view segment);

enum class CommandKind { kEmpty, kDrive, kInternal, kExternal };

struct ParsedCommand {
  CommandKind kind = CommandKind::kEmpty;
  std::string name;  // internal: upper case; external: as typed; drive: "C:"
  std::string tail;  // the raw text after the name
};

// True for the names of the commands the interpreter carries out itself.
bool IsInternalName(std::string_view upperName);

// Finds the command name. An internal name may be followed directly by a
// delimiter, so "CD\UTIL", "CD..", "ECHO." and "DIR/W" are internal.
ParsedCommand ParseCommand(std::string_view text);

enum class WordRules {
  kInternal,  // blanks, tabs, ",", ";" and "=" separate; "/" starts a switch
  kProgram,   // only blanks and tabs separate
  kBatch,     // as kInternal, but quotes stay in the word and "/" does not split
};

// Splits a tail into words. Double quotes group blanks and delimiters into
// one word and are removed (kept for batch parameters, as %1 shows them).
std::vector<std::string> SplitWords(std::string_view tail, WordRules rules);

}  // namespace command
