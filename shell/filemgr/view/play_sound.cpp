/*
 * Plays one sound file or a marked list, through an associated program or through kPlayer. kPlayer
 * is steered by shell.playerState: the digits go in on each run, its exit code replaces them, and
 * Action reads the last digit to choose the next step. An associated program gives no such answer,
 * so a list simply moves on after it. It also runs on the DOS screen, so both play functions
 * report it and ViewFile asks for a redraw.
 */
#include "shell/filemgr/view/play_sound.h"

#include <cstdlib>

#include "base/colours.h"
#include "base/text.h"
#include "host/program.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;
using menu::shell;

constexpr const char* kPlayer = "TAMBRILD.EXE";

// An associated player runs through the command interpreter on the DOS
// screen, as any program the user starts.
void RunAssociated(const std::string& program, const std::string& name) {
  const char* comspec = std::getenv("COMSPEC");
  // Without a command interpreter nothing is started, and the caller is not told.
  if (comspec == nullptr || *comspec == '\0') return;
  int exitCode = 0;
  host::RunDosProgram(comspec, {"/c", program + " " + name + ">NUL"}, host::ScreenUse::kDosScreen,
                      exitCode);
}

// Runs TAMBRILD on the file with the state and the song number; the state
// becomes its exit code. False when it did not answer with a state.
bool RunPlayer(const std::string& dosPath, const std::string& sequence) {
  int exitCode = 0;
  int error = host::RunDosProgram(menu::JoinDir(shell.startDir, kPlayer),
                                  {dosPath, shell.playerState, sequence},
                                  host::ScreenUse::kSharedScreen, exitCode);
  // A failed run or an exit code outside the states leaves playerState untouched for the next run.
  if (error != 0 || !IsPlayerState(exitCode)) return false;
  shell.playerState = std::to_string(exitCode);
  return true;
}

// An empty state counts as stop, which also keeps back() from being called on an empty string.
char Action() { return shell.playerState.empty() ? '2' : shell.playerState.back(); }

void OpenPlayingWindow(const std::string& sequence, const std::string& name) {
  tui::OpenWindow(20, 10, 60, 14, kWhite, kCyan, 2);
  if (!sequence.empty()) tui::WriteCenteredIn(20, 60, 10, kBlack, kCyan, " " + sequence + " ");
  tui::WriteCenteredIn(20, 60, 12, kBlack, kCyan, "Playing " + name);
  // Brings the window to the screen now, because the player is started next.
  tui::Flush();
}

std::string ExtensionOf(const std::string& name) {
  size_t dot = name.find('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1, 3);
}

// The sequence number: the file's place among the files, in 3 characters.
std::string SequenceOf(const DirList& list, int index) {
  // Entry 7 behind 2 directories is file 5, padded to "  5".
  return tui::AlignRight(std::to_string(index - list.directoryCount), 3, ' ');
}

}  // namespace

bool IsSoundExtension(const std::string& extension) {
  return extension == "WAV" || extension == "MID" || extension == "VOC";
}

bool IsPlayerState(int code) {
  // 213 splits into synth 2, map 1 and action 3; 230 fails on its map 3 and 200 on its action 0.
  int synth = code / 100, map = code / 10 % 10, action = code % 10;
  return code >= 100 && code <= 299 && (synth == 1 || synth == 2) && map <= 2 && action >= 1 &&
         action <= 4;
}

std::vector<SoundFile> MarkedSounds(const DirList& list) {
  std::vector<SoundFile> files;
  for (int k = list.directoryCount + 1; k <= list.Count(); ++k) {
    const DirEntry& e = NthEntry(list, k);
    if (e.Mark() == kMarkMarked && IsSoundExtension(e.extension)) {
      files.push_back({k, EntryFileName(e)});
    }
  }
  return files;
}

bool PlayOneSound(const FileManagerState& fm, const SoundFile& file,
                  const Associations& associations) {
  std::string program = ProgramFor(associations, ExtensionOf(file.name));
  // A WAV or VOC file played by kPlayer gets no window.
  bool window = !program.empty() || ExtensionOf(file.name) == "MID";
  if (window) OpenPlayingWindow("", file.name);
  if (!program.empty()) {
    RunAssociated(program, file.name);
  } else {
    std::string path = fm.pane.currentPath + file.name;
    // The condition does all the work: each test plays the file once, and any valid answer but 2
    // plays it again.
    while (RunPlayer(path, "1") && Action() != '2') {
    }
  }
  if (window) tui::CloseWindow();
  shell.runKind = "EDIT";
  return !program.empty();
}

bool PlaySoundList(const FileManagerState& fm, const std::vector<SoundFile>& files,
                   const Associations& associations) {
  bool associated = false;
  size_t at = 0;
  while (at < files.size()) {
    const SoundFile& file = files[at];
    // A state that is not three characters long starts over as 101. The action digit is then
    // reset, so 213 goes in as 211, keeping synth and map.
    if (shell.playerState.size() != 3) shell.playerState = "101";
    shell.playerState.back() = '1';
    std::string sequence = SequenceOf(fm.list, file.index);
    shell.runKind = "EDIT";
    std::string program = ProgramFor(associations, ExtensionOf(file.name));
    bool window = !program.empty() || ExtensionOf(file.name) == "MID";
    if (window) OpenPlayingWindow(sequence, file.name);
    bool answered = true;
    if (!program.empty()) {
      RunAssociated(program, file.name);
      associated = true;
    } else {
      answered = RunPlayer(fm.pane.currentPath + file.name, std::string(TrimBlanks(sequence)));
    }
    if (window) tui::CloseWindow();
    // A player that failed ends the whole list instead of moving on to the next file.
    if (!answered || Action() == '2') break;
    // After an associated program the action digit is still the 1 set above; it is the test on
    // program that moves the list on.
    if (!program.empty() || Action() == '1') {
      ++at;
    } else if (Action() == '4') {
      // At the first file there is nothing to step back to, so it is played again.
      if (at > 0) --at;
    }
    // '3': the same file again.
  }
  return associated;
}

}  // namespace filemgr
