// The menu shell's state: where it was started, what it is to do next, the
// handoff to the launcher and every value it keeps in TAMBRIL.INI between runs.
#pragma once

#include <cstdint>
#include <string>

#include "base/colours.h"
#include "base/text.h"
#include "launcher/handoff.h"

namespace menu {

// Command codes: what the main loop carries out next (mostly Alt-letter codes).
enum CommandCode : uint8_t {
  kCmdNone = 48,
  kCmdRedraw = 67,
  kCmdGroupName = 71,
  kCmdEdit = 146,
  kCmdRemove = 147,
  kCmdUtility = 150,
  kCmdOutput = 152,
  kCmdAdd = 158,
  kCmdFileManager = 160,
  kCmdFindUnused = 161,
  kCmdArchiveDir = 172,
  kCmdSwapped = 173,
  kCmdView = 175,
  kCmdMove = 178,
};

// The exit codes the launcher reads, by the shell's own names; defined once
// in launcher/handoff.h.
enum ExitCode : int {
  kExitHandoff = handoff::kRunCommand,
  kExitQuit = handoff::kQuit,
  kExitRunTimeError = handoff::kRunTimeError,
  kExitReload = handoff::kReload,
};

constexpr int kGroups = 12;

struct ShellState {
  std::string startDir;
  uint8_t commandCode = kCmdNone;
  uint8_t groupNo = 1;
  uint8_t prevGroupNo = 1;
  int16_t entryNo = 1;
  bool groupChangePending = false;
  bool groupEmpty = false;
  bool quitRequested = false;
  bool leaveLoop = false;

  // The handoff: what the launcher runs and what the next start packs back.
  std::string command = "0";
  std::string runKind = "0";
  std::string runDir = "0";
  std::string runName = "0";

  // Kept for the file manager (its current directory, sort order, panes).
  std::string fileManagerPath = "C:\\";
  std::string fileManagerDir;
  uint8_t sortMode = 2;
  std::string panePath[2] = {"C:\\", "C:\\"};
  std::string paneDir[2];
  uint8_t paneLayout = 1;

  // Lines 7, 12 and 13 of the settings file: kept as they were.
  uint8_t line7 = 0;
  uint8_t line12 = 0;
  std::string line13 = "0";

  // The desktop pattern.
  uint8_t deskFore = base::kLightGrey;
  uint8_t deskBack = base::kBrown;
  uint8_t deskChar = 176;

  // The title of an entry just made from a directory (shown while it is
  // packed for the first time).
  std::string convertedTitle;

  // The sound player's state for the file manager's player calls.
  std::string playerState = "101";
};

extern ShellState shell;

// Clears the four handoff fields to "0".
void ClearHandoff(ShellState& s);

// The group letter of a group number 1 to 12.
char GroupLetter(int groupNo);
// "[" + letter + "]".
std::string GroupTag(int groupNo);

// `dir` joined with `name`: no second backslash after a drive root such as C:\.
inline std::string JoinDir(const std::string& dir, const std::string& name) {
  return base::JoinDosPath(dir, name);
}

}  // namespace menu
