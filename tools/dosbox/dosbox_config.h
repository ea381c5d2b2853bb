// The DOSBox configuration of one run, made from the user's template: the
// template's sections as they stand, and an [autoexec] section that mounts
// the drives, sets the boot environment, runs the template's own autoexec
// lines, sets the current directory of every drive and the current drive,
// runs the program, and then writes the exit code and the directories the
// program left to the run's drive before DOSBox is closed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/dosbox/dosbox_drives.h"

namespace dosbox {

// The files on the run's drive. The result is written as RESULT.TMP and
// renamed when complete, so that a result file is always whole.
inline constexpr char kResultFile[] = "RESULT.TXT";
inline constexpr char kPartialResultFile[] = "RESULT.TMP";
inline constexpr char kInputFile[] = "STDIN.TXT";
inline constexpr char kOutputFile[] = "STDOUT.TXT";

struct DosboxRun {
  // Every mount's root must be Quotable (a link stands in for one that is not).
  DrivePlan drives;
  std::string runFolder;  // host folder of the run's drive
  // DOSBox letter and directory below its root ("\GAMES"); the current
  // drive's own comes last and makes it current.
  std::vector<std::pair<char, std::string>> directories;
  std::vector<std::pair<std::string, std::string>> environment;
  std::string program;         // DOSBox path of the program
  std::string arguments;       // its command tail
  bool feedInput = false;      // standard input from STDIN.TXT
  bool captureOutput = false;  // standard output to STDOUT.TXT
};

// True when a host path can stand between double quotes in a DOSBox command
// (no quote and no control character in it).
bool Quotable(std::string_view hostPath);

// The configuration text.
std::string DosboxConfig(std::string_view templateText, const DosboxRun& run);

}  // namespace dosbox
