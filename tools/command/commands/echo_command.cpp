// ECHO: shows a text, or turns the echo of batch lines on and off.
#include "base/text.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

// The character right after ECHO that only separates it from the text.
bool IsEchoSeparator(char c) {
  return c == ' ' || c == '\t' || c == '.' || c == ',' || c == ';' || c == '=' || c == '/' ||
         c == '\\' || c == '+' || c == ':';
}

}  // namespace

void EchoCommand(Interpreter& interp, const Invocation& call) {
  std::string_view tail = call.tail;
  std::string word = base::AsciiUpper(base::TrimBlanks(tail));
  if (word.empty() && (tail.empty() || tail.front() == ' ' || tail.front() == '\t')) {
    SayLine(call.streams, interp.echoOn ? msg::kEchoIsOn : msg::kEchoIsOff);
    return;
  }
  if (word == "ON" || word == "OFF") {
    interp.echoOn = word == "ON";
    return;
  }
  if (!tail.empty() && IsEchoSeparator(tail.front())) tail.remove_prefix(1);
  SayLine(call.streams, tail);
}

}  // namespace command
