/*
 * Decides how a picked file is shown or played. ViewFile tries sounds first, then a program
 * associated with the extension, and last the document viewer. The outcome travels through shared
 * state: shell.command, runDir and runKind describe a program to run, fm.leave ends the main loop
 * so that it can run, and fm.redraw makes the loop paint the screen again.
 */
#include "shell/filemgr/view/view_file.h"

#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/view/associations.h"
#include "shell/filemgr/view/play_sound.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"

namespace filemgr {
namespace {

using menu::shell;

// The handoff line holds at most this much: a longer command is refused
// rather than cut.
constexpr size_t kCommandMax = 80;

// With files marked, the list in name order, the first marked file current.
void ShowMarkedFirst(FileManagerState& fm) {
  shell.sortMode = 2;
  ShowFromTop(fm.pane, fm.list);
  for (int k = fm.list.directoryCount + 1; k <= fm.list.Count(); ++k) {
    if (NthEntry(fm.list, k).Mark() != kMarkMarked) continue;
    fm.pane.current = k;
    // Makes the first entry of k's row the top: with 4 columns, k = 27 gives 27 - 26 % 4 = 25. The
    // bottom is computed again before drawing because the top may have moved.
    if (k > fm.pane.bottom) fm.pane.top = k - (k - 1) % fm.pane.columns;
    RecomputeBottom(fm.pane, fm.list);
    DrawPage(fm.pane, fm.list);
    return;
  }
}

void HandToProgram(FileManagerState& fm, const std::string& program, const std::string& name) {
  std::string command = program + " " + name;
  // The length includes the space. After a refusal fm.leave is still false, so the file manager
  // stays open.
  if (command.size() > kCommandMax) {
    ShowTwoLineMessage("Command Line Too Long", command);
    return;
  }
  shell.command = command;
  shell.runDir = DirForm(fm.pane.currentPath);
  shell.runKind = "EDIT";
  fm.leave = true;
}

void ShowInViewer(const FileManagerState& fm, const std::string& name) {
  if (menu::shellParts.viewDocument) {
    menu::shellParts.viewDocument(fm.pane.currentPath + name, name);
  }
}

}  // namespace

void ViewFile(FileManagerState& fm) {
  shell.runKind = "0";
  fm.leave = false;
  // Must come before the entry is taken, since it sorts the list and moves the current entry to
  // the first marked file.
  if (fm.list.marked) ShowMarkedFirst(fm);
  const DirEntry& entry = NthEntry(fm.list, fm.pane.current);
  std::string name = EntryFileName(entry);
  Associations associations = ReadAssociations(shell.startDir);
  if (fm.list.marked) {
    std::vector<SoundFile> sounds = MarkedSounds(fm.list);
    // With no sound among the marked files, the current entry is handled below like a single file.
    if (!sounds.empty()) {
      fm.redraw = PlaySoundList(fm, sounds, associations);
      return;
    }
  } else if (IsSoundExtension(entry.extension)) {
    fm.redraw = PlayOneSound(fm, {fm.pane.current, name}, associations);
    return;
  }
  std::string program = ProgramFor(associations, entry.extension);
  if (!program.empty()) return HandToProgram(fm, program, name);
  ShowInViewer(fm, name);
}

}  // namespace filemgr
