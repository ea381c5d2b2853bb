// The handoff between the menu shell and the launcher, for both of them: the
// shell ends with one of the exit codes below, and before it ends with a
// command to run it writes the command as the first line of the settings
// file TAMBRIL.INI in the home directory. Lines 2 to 4 tell the shell itself,
// at its next start, what ran.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace handoff {

constexpr const char* kFileName = "TAMBRIL.INI";
// Lines are read cut to this length; a handoff line of "0" holds nothing.
constexpr size_t kLineMax = 80;
constexpr const char* kNothing = "0";

enum Line : size_t { kCommand = 0, kRunKind = 1, kRunDir = 2, kRunName = 3 };

// The shell's exit codes as the launcher reads them.
enum ShellExit : int {
  kRunCommand = 0,    // run the file's first line, then start the shell again
  kQuit = 1,          // the user quit
  kRunTimeError = 2,  // (or any other code above 1 but 209) the shell failed
  kReload = 209,      // start the shell again at once
};

// The settings file of the home directory `home`.
std::string FilePath(const std::string& home);

// The file's lines, each cut at kLineMax (CR LF or LF ends a line, Ctrl-Z
// ends the text). The DOS error code, 0 when the file was read.
int ReadLines(const std::string& path, std::vector<std::string>& lines);
// The command of the file's first line ("" when the file is empty), read as
// ReadLines reads it. The DOS error code.
int ReadCommand(const std::string& path, std::string& command);

}  // namespace handoff
