// Running batch files: their lines one by one with %-expansion and echo,
// nested by CALL, replaced when one batch file starts another without CALL.
#pragma once

#include <string>
#include <vector>

#include "tools/command/interpreter.h"

namespace command {

// Runs the batch file at dosPath with params (%0 first). A call returns
// after it; otherwise, inside a running batch file with the same streams,
// the new file takes the running one's place, as in DOS.
void RunBatchFile(Interpreter& interp, const std::string& dosPath, std::vector<std::string> params,
                  const Streams& streams, bool call);

// The lines of a batch file's text: split at line ends, ending at Ctrl-Z.
std::vector<std::string> BatchLines(std::string_view text);

// The index of the line holding :label (compared without regard to case, on
// its first 8 characters); -1 when there is none.
int FindLabel(const std::vector<std::string>& lines, std::string_view label);

}  // namespace command
