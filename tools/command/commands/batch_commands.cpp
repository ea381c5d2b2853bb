// GOTO, SHIFT and CALL: the commands that steer a batch file.
#include "base/text.h"
#include "tools/command/batch.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/program/program_launch.h"

namespace command {

// Moves the top frame to the line after the label; RunFrame reads next again before each line, so
// the jump takes effect once this command returns.
void GotoCommand(Interpreter& interp, const Invocation& call) {
  if (interp.batches.empty()) return;  // GOTO at the prompt does nothing
  BatchFrame& frame = interp.batches.back();
  std::string_view label = base::TrimBlanks(call.tail);
  while (!label.empty() && (label.front() == ':' || label.front() == '=' || label.front() == ',' ||
                            label.front() == ';'))
    label.remove_prefix(1);
  int line = FindLabel(frame.lines, label);
  if (line < 0) {
    SayLine(call.streams, msg::kLabelNotFound);
    // With next at the end, RunFrame leaves its loop at the next test; a calling batch file goes
    // on.
    frame.next = frame.lines.size();  // DOS ends the batch file
    return;
  }
  frame.next = static_cast<size_t>(line) + 1;
}

// Drops %0 as well: after A.BAT X Y, one SHIFT makes %0 X and %1 Y. With no parameters left it
// does nothing.
void ShiftCommand(Interpreter& interp, const Invocation&) {
  if (interp.batches.empty()) return;
  std::vector<std::string>& params = interp.batches.back().params;
  if (!params.empty()) params.erase(params.begin());
}

// Only external commands get the final true; the others run just as they would without CALL.
void CallCommand(Interpreter& interp, const Invocation& call) {
  ParsedCommand parsed = ParseCommand(call.tail);
  if (parsed.kind == CommandKind::kExternal) {
    RunExternal(interp, parsed, call.streams, true);
  } else {
    RunCommand(interp, call.tail, call.streams);
  }
}

}  // namespace command
