// Playing sound files from the file manager: each with the player that the
// associations name for its extension, or with TAMBRILD of the home, whose
// exit code is the player's state for its next run (its last digit: 2 stop,
// 3 the same file again, 4 the file before, anything else the next file).
#pragma once

#include <string>
#include <vector>

#include "shell/filemgr/file_manager_state.h"
#include "shell/filemgr/view/associations.h"

namespace filemgr {

// One file to play: its place in the list and its DOS name.
struct SoundFile {
  int index = 0;
  std::string name;
};

// True for WAV, MID and VOC.
bool IsSoundExtension(const std::string& extension);

// The marked sound files in list order.
std::vector<SoundFile> MarkedSounds(const DirList& list);

// Plays one file, again and again until the player says stop; a player
// that is missing, crashes or answers outside its states stops it at once.
// True when an associated player ran (the screen must be drawn again).
bool PlayOneSound(const FileManagerState& fm, const SoundFile& file,
                  const Associations& associations);

// Plays the files in turn (stepping back never before the first).
// True when an associated player ran.
bool PlaySoundList(const FileManagerState& fm, const std::vector<SoundFile>& files,
                   const Associations& associations);

// A TAMBRILD exit code that is one of its states: three digits, the synth
// 1 or 2, the map 0 to 2, the action 1 to 4.
bool IsPlayerState(int code);

}  // namespace filemgr
