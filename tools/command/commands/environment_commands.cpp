// SET, PATH and PROMPT: the environment of the interpreter and its children.
#include "base/text.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

// The text after the command, without its separating blank or "=".
std::string_view Argument(std::string_view tail) {
  // Removes one separator at most, and the blanks on both sides of it: " = $P$G" gives "$P$G",
  // while "==X" gives "=X".
  tail = base::TrimBlanks(tail);
  if (!tail.empty() && (tail.front() == '=' || tail.front() == ',' || tail.front() == ';'))
    tail = base::TrimBlanks(tail.substr(1));
  return tail;
}

}  // namespace

void SetCommand(Interpreter& interp, const Invocation& call) {
  std::string_view tail = base::TrimBlanks(call.tail);
  if (tail.empty()) {
    for (const auto& [name, value] : interp.env.vars) SayLine(call.streams, name + "=" + value);
    return;
  }
  size_t eq = tail.find('=');
  // Without "=" this takes zero characters, so that npos is not used as a length and name stays
  // empty.
  std::string name =
      base::AsciiUpper(base::TrimBlanks(tail.substr(0, eq == std::string_view::npos ? 0 : eq)));
  if (eq == std::string_view::npos || name.empty()) {
    SayLine(call.streams, msg::kSyntaxError);
    return;
  }
  // Only the first "=" divides, so "SET A=B=C" stores "B=C" under A. Blanks right after the "="
  // stay in the value.
  SetVar(interp.env, name, tail.substr(eq + 1));
}

void PathCommand(Interpreter& interp, const Invocation& call) {
  std::string_view tail = base::TrimBlanks(call.tail);
  if (tail.empty()) {
    // A PATH that is empty and one that is not set look alike here.
    std::string path = GetVar(interp.env, "PATH");
    SayLine(call.streams, path.empty() ? std::string(msg::kNoPath) : "PATH=" + path);
    return;
  }
  if (tail.front() == '=') tail = base::TrimBlanks(tail.substr(1));
  // "PATH ;" and "PATH =" both empty the path, unlike PATH alone, which shows it.
  if (tail == ";" || tail.empty()) {
    SetVar(interp.env, "PATH", "");
    return;
  }
  SetVar(interp.env, "PATH", base::AsciiUpper(tail));
}

void PromptCommand(Interpreter& interp, const Invocation& call) {
  SetVar(interp.env, "PROMPT", Argument(call.tail));
}

}  // namespace command
