// Whether COPY, MOVE and XCOPY ask before they replace an existing file:
// /-Y asks ("Overwrite C:\X\A.TXT (Yes/No/All)?"), /Y does not, and the
// COPYCMD variable holds the default for both. Without either the file is
// replaced, as DOS does in batch files: the system runs every command line
// as a batch file runs it (COMMAND /C), and relies on that.
#pragma once

#include <string>
#include <vector>

#include "tools/command/console.h"
#include "tools/command/environment.h"

namespace command {

struct OverwriteQuestion {
  bool ask = false;
  bool all = false;  // "All" answered: no more questions
};

// From COPYCMD, then the command's switches (upper case, without "/"); the
// last /Y or /-Y counts.
OverwriteQuestion OverwritePolicy(const Environment& env, const std::vector<std::string>& switches);

// True when the existing target (shown by its DOS path) may be replaced,
// asking first when the policy says so. The end of the input answers No.
bool MayOverwrite(OverwriteQuestion& question, const Streams& streams,
                  const std::string& shownTarget);

}  // namespace command
