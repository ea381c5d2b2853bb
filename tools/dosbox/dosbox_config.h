// The DOSBox configuration of one run, made from the user's template, and
// the batch file the run is carried out by. The configuration is the
// template's sections as they stand and an [autoexec] section that only
// mounts the run's drive and starts the batch file there (DOSBox keeps its
// autoexec small). The batch file mounts the drives, sets the boot
// environment, runs the template's own autoexec lines, locks the drives
// (DOSBox's secure mode: the program cannot mount host folders), sets the
// current directory of every drive and the current drive, runs the program,
// and then writes the exit code and the directories the program left to
// the run's drive before DOSBox is closed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/dosbox/dosbox_drives.h"

namespace dosbox {

// The files on the run's drive. The result is written as RESULT.TMP and
// renamed when complete, so that a result file is always whole.
inline constexpr char kBatchFile[] = "RUN.BAT";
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

struct DosboxFiles {
  std::string config;  // DOSBox's configuration file
  std::string batch;   // kBatchFile on the run's drive, with DOS line ends
};

DosboxFiles MakeDosboxFiles(std::string_view templateText, const DosboxRun& run);

}  // namespace dosbox
