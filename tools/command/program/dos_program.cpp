/*
 * Runs a DOS executable in DOSBox for the interpreter. RunDosProgram first checks that DOSBox, a
 * display, a run letter and the program's drive are available, and returns with a message at the
 * first one lacking. It then fills a launch request in which paths, directories and environment
 * are all translated through one drive plan. After a successful run the same plan translates the
 * directories and drive the program left back into the machine's; after a failed one only a
 * message is given.
 */
#include "tools/command/program/dos_program.h"

#include <cstdlib>

#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "tools/command/parse/redirection.h"
#include "tools/command/program/program_launch.h"
#include "tools/dosbox/dos_executable.h"
#include "tools/dosbox/dosbox_display.h"
#include "tools/dosbox/dosbox_launch.h"
#include "tools/dosbox/dosbox_messages.h"
#include "tools/dosbox/dosbox_paths.h"
#include "tools/dosbox/dosbox_template.h"

namespace command {
namespace {

// The name shown in messages: the full DOS path where there is one, otherwise the name as typed.
std::string ProgramName(const ProgramFile& program, const ParsedCommand& command) {
  return program.dosPath.empty() ? command.name : program.dosPath;
}

// The directory of every mounted drive below its root, the current drive's
// last so that it ends current.
std::vector<std::pair<char, std::string>> Directories(const dosbox::DrivePlan& plan) {
  std::vector<std::pair<char, std::string>> dirs;
  std::pair<char, std::string> current;
  for (const dosbox::Mount& m : plan.mounts) {
    std::string dir, dosboxDir;
    dos::GetCurrentDir(m.drive, dir);
    // A directory that has no path in DOSBox falls back to the root of its drive.
    if (!dosbox::ToDosboxPath(plan, dir, dosboxDir)) dosboxDir = std::string(1, m.letter) + ":\\";
    // Only the part after the colon is kept, and a root becomes empty: "C:\UTIL" gives "\UTIL",
    // while "C:\" has just three characters and gives "".
    std::pair<char, std::string> entry(m.letter, dosboxDir.size() > 3 ? dosboxDir.substr(2) : "");
    if (m.drive == dos::GetCurrentDrive()) {
      current = entry;
    } else {
      dirs.push_back(entry);
    }
  }
  // The letter is still 0 when the current drive is not among the mounts; then there is no entry
  // to add.
  if (current.first != 0) dirs.push_back(current);
  return dirs;
}

// The boot environment as DOSBox's programs need it: the DOS PATH in
// DOSBox's paths with DOSBox's own tools last, DOSBox's shell as COMSPEC, the
// home and the sound card folder. BLASTER is DOSBox's own, set from its
// sound card settings.
std::vector<std::pair<std::string, std::string>> BootEnvironment(const Interpreter& interp,
                                                                 const dosbox::DrivePlan& plan) {
  std::string path;
  std::string dosPath = GetVar(interp.env, "PATH");
  size_t start = 0;
  while (start < dosPath.size()) {
    size_t end = dosPath.find(';', start);
    if (end == std::string::npos) end = dosPath.size();
    std::string entry(base::TrimBlanks(std::string_view(dosPath).substr(start, end - start)));
    start = end + 1;
    std::string dosboxEntry;
    // Empty entries and folders that DOSBox cannot reach are dropped. Each kept entry ends in ";",
    // so that "Z:\" can follow directly, even when none was kept.
    if (!entry.empty() && dosbox::ToDosboxPath(plan, entry, dosboxEntry)) path += dosboxEntry + ";";
  }
  std::vector<std::pair<std::string, std::string>> env = {{"PATH", path + "Z:\\"},
                                                          {"COMSPEC", "Z:\\COMMAND.COM"}};
  for (const char* name : {"TAMBRIL", "SOUND", "PROMPT"}) {
    std::string value = GetVar(interp.env, name);
    // An unset variable and an empty one are both left out.
    if (!value.empty()) env.emplace_back(name, dosbox::DosboxText(plan, value));
  }
  return env;
}

void SayLeftOut(const dosbox::DrivePlan& plan, const Streams& streams) {
  for (int drive : plan.leftOut)
    SayLine(streams,
            "Drive " + std::string(1, dos::DriveLetter(drive)) + ":" + dosbox::msg::kLeftOut);
}

// The current drive and directories the program left, in the machine.
void TakeDosState(const dosbox::DrivePlan& plan, const dosbox::DosboxResult& result) {
  // A directory that cannot be translated back is skipped, and the machine's directory on that
  // drive stays as it was.
  for (const auto& [letter, below] : result.directories) {
    std::string dosPath;
    if (dosbox::FromDosboxDirectory(plan, letter, below, dosPath)) dos::ChangeDir(dosPath);
  }
  int drive = plan.DriveAt(result.currentLetter);
  // A letter that belongs to no drive in the plan leaves the current drive unchanged.
  if (drive >= 0) dos::SetCurrentDrive(drive);
}

void SayFailure(const dosbox::LaunchOutcome& outcome, const std::string& dosboxProgram,
                const std::string& name, const Streams& streams) {
  switch (outcome.status) {
    case dosbox::LaunchStatus::kRan:
      return;
    case dosbox::LaunchStatus::kNoRunFolder:
      SayLine(streams, dosbox::msg::kCannotPrepare + name + ": " + outcome.detail);
      return;
    case dosbox::LaunchStatus::kNotStarted:
      SayLine(streams, dosbox::msg::kCannotStart + dosboxProgram);
      return;
    case dosbox::LaunchStatus::kEndedEarly:
      // The detail goes in brackets only when there is one.
      SayLine(streams, dosbox::msg::kEndedEarly + name +
                           (outcome.detail.empty() ? "" : " (" + outcome.detail + ")"));
      return;
  }
}

}  // namespace

bool IsDosProgram(const ProgramFile& program) {
  // A program without a DOS path is judged under its host path instead.
  return dosbox::IsDosExecutable(program.hostPath,
                                 program.dosPath.empty() ? program.hostPath : program.dosPath);
}

void RunDosProgram(Interpreter& interp, const ProgramFile& program, const ParsedCommand& command,
                   const Streams& streams) {
  std::string name = ProgramName(program, command);
  std::string dosboxProgram =
      dosbox::DosboxProgram(GetVar(interp.env, "TAMBRIL_DOSBOX"), interp.env.hostPath);
  if (dosboxProgram.empty()) {
    SayLine(streams, dosbox::msg::kNotInstalled + name);
    return;
  }
  dosbox::DisplayVariables display{GetVar(interp.env, "DISPLAY"),
                                   GetVar(interp.env, "WAYLAND_DISPLAY"),
                                   GetVar(interp.env, "SDL_VIDEODRIVER")};
  if (!dosbox::CanShowDosbox(display)) {
    SayLine(streams, dosbox::msg::kNoDisplay + name);
    SayLine(streams, dosbox::msg::kNoDisplayHint);
    return;
  }
  dosbox::DrivePlan plan = dosbox::PlanDrives(dosbox::ReadyDrives(), dos::GetCurrentDrive());
  // A letter of 0 means that the plan found none for the run, so nothing can be started.
  if (plan.runLetter == 0) {
    SayLine(streams, dosbox::msg::kNoLetter + name);
    return;
  }
  dosbox::LaunchRequest request;
  // This translation also serves as the check that the program's own drive is in the plan.
  if (!dosbox::ToDosboxPath(plan, program.dosPath, request.run.program)) {
    SayLine(streams, dosbox::msg::kDriveNotGiven + name);
    return;
  }
  SayLeftOut(plan, streams);
  request.dosbox = dosboxProgram;
  request.templateText = dosbox::ReadTemplate(GetVar(interp.env, "TAMBRIL"));
  // The request gets its own copy, because the plan is needed again after the request has been
  // moved into the launch.
  request.run.drives = plan;
  request.run.arguments = dosbox::DosboxTail(plan, base::TrimBlanks(command.tail));
  request.run.directories = Directories(plan);
  request.run.environment = BootEnvironment(interp, plan);
  // The program's console is DOSBox's window, unless the command line sent
  // its input or output elsewhere.
  request.run.feedInput = streams.in != 0 && streams.in != ConsoleIn();
  // Descriptor 1 and the remembered console copy both count as the console, so output is captured
  // only when it goes to some other descriptor, such as an opened file.
  request.run.captureOutput = streams.out != 1 && streams.out != ConsoleOut();
  request.inputFd = streams.in;
  request.outputFd = streams.out;

  // This clears the process environment and fills it anew, so it must come before SDL_VIDEODRIVER
  // is set; in the other order that setting would be lost.
  PublishEnvironment(interp.env);
  std::string driver = dosbox::VideoDriverFor(display);
  if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  PrepareOutput(streams);
  dosbox::LaunchOutcome outcome = dosbox::LaunchDosbox(std::move(request));
  // On failure the function returns before setting the error level or taking over directories, so
  // neither reflects a run that did not happen.
  if (outcome.status != dosbox::LaunchStatus::kRan) {
    SayFailure(outcome, dosboxProgram, name, streams);
    return;
  }
  interp.errorLevel = outcome.result.exitCode;
  TakeDosState(plan, outcome.result);
}

}  // namespace command
