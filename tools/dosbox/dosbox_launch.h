// One run of DOSBox: a private run folder, the configuration written into
// it, DOSBox started on an argument vector (never through a shell) with its
// own messages kept in a log, and the result read back once DOSBox has
// closed. The run folder goes afterwards, whatever happened.
#pragma once

#include <string>

#include "tools/dosbox/dosbox_config.h"
#include "tools/dosbox/dosbox_result.h"

namespace dosbox {

// The host program to start: TAMBRIL_DOSBOX when set (a path, or a name
// looked for in the host PATH), else dosbox from the host PATH. Empty when
// there is none.
std::string DosboxProgram(const std::string& setting, const std::string& hostPath);

struct LaunchRequest {
  std::string dosbox;  // host program
  std::string templateText;
  DosboxRun run;      // runFolder is filled in here
  int inputFd = -1;   // read whole into the program's input when run.feedInput
  int outputFd = -1;  // gets the program's output when run.captureOutput
};

enum class LaunchStatus {
  kRan,          // the program ran and ended; result holds what it left
  kNoRunFolder,  // the run folder or its files could not be written
  kNotStarted,   // DOSBox could not be started
  kEndedEarly,   // DOSBox ended without the program ending (closed, failed)
};

struct LaunchOutcome {
  LaunchStatus status = LaunchStatus::kRan;
  DosboxResult result;
  std::string detail;  // why it failed: DOSBox's own error, or the system's
};

LaunchOutcome LaunchDosbox(LaunchRequest request);

}  // namespace dosbox
