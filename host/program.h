// Starting programs and waiting for them, as DOS's EXEC does: a child runs in
// the host folder of the DOS current directory with the process environment,
// and its exit code comes back. Arguments go to the program as they are,
// never through /bin/sh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class ScreenUse {
  kDosScreen,     // the terminal goes to its normal mode and main screen first
                  // (EnterDosScreen); the next screen flush takes it back
  kSharedScreen,  // a program of the system that draws on the text screen:
                  // the terminal is left as it is
};

// Runs the host executable with args (argv[1] on) and waits for it. Returns 0
// when it ran, with exitCode its exit status (low byte; a program ended by a
// signal gives 128 + the signal number, and that signal in endSignal when
// given, else 0 there), else a DOS error: 2 no such file, 5 not executable,
// 8 no memory or process, 11 bad format. The working folder is the DOS
// current directory's host folder, or its nearest existing parent. Signals
// that end this program reach the child too (host/session.h).
int RunProgram(const std::string& hostProgram, const std::vector<std::string>& args,
               ScreenUse screen, int& exitCode, int* endSignal = nullptr);
// The same, telling whether Ctrl-C or Ctrl-\ reached this process while the
// program ran (the terminal sends them to the child and to its caller alike),
// so that a caller can act on them as DOS does once the program has ended.
int RunProgramNotingBreak(const std::string& hostProgram, const std::vector<std::string>& args,
                          ScreenUse screen, int& exitCode, bool& breakPressed,
                          int* endSignal = nullptr);

// Runs a program given by DOS path (resolved to its host file). A .BAT file
// runs through the command interpreter named by COMSPEC with "/c", the batch
// file and the arguments.
int RunDosProgram(std::string_view dosProgram, const std::vector<std::string>& args,
                  ScreenUse screen, int& exitCode, int* endSignal = nullptr);

// Looks for the program file name in the DOS folder dir ("" = current
// directory). A name with an extension is looked up as it is; otherwise
// NAME.COM, NAME.EXE, NAME.BAT and, on this host, an executable file NAME
// without extension, in that order. found is its full DOS path. Errors: 2, 3,
// 15, 152.
int FindProgram(std::string_view dir, std::string_view name, std::string& found);

// The host folder of the running executable (for every program but the
// launcher the folder of the system's programs, built or installed side by
// side); empty when it cannot be told.
std::string ProgramFolder();

}  // namespace host
