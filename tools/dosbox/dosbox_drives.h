// Which drive of the drive map DOSBox gets at which letter, and how.
//
// Every ready drive is mounted at its own letter, with two exceptions that
// DOSBox forces:
// - Z: is DOSBox's own drive (its shell and tools) and cannot be taken: the
//   drive the map puts at Z: is mounted at the highest letter the map leaves
//   free.
// - DOSBox has no read-only folder drive; a write-protected drive is mounted
//   as a CD-ROM drive, which refuses every write. DOSBox only takes CD-ROM
//   drives whose letters follow one another, so of several write-protected
//   drives only one such run is mounted (the one holding the current drive,
//   else the first); the others are left out rather than given writable.
// One more free letter holds the files of the run itself (the exit code and
// the directories the program left).
#pragma once

#include <string>
#include <vector>

namespace dosbox {

struct MapDrive {
  int drive = 0;  // 0 = A:
  std::string root;
  bool writable = true;
};

struct Mount {
  int drive = 0;      // the drive of the map
  char letter = 'C';  // its letter in DOSBox
  std::string root;
  bool cdrom = false;
};

struct DrivePlan {
  std::vector<Mount> mounts;  // in letter order
  std::vector<int> leftOut;   // write-protected drives DOSBox cannot take
  char runLetter = 0;         // the run's own drive; 0 when no letter is free

  // The DOSBox letter of a drive of the map; 0 when it is not mounted.
  char LetterOf(int drive) const;
  // The drive of the map at a DOSBox letter; -1 for none (or the run's own).
  int DriveAt(char letter) const;
  const Mount* MountOf(int drive) const;
};

// The plan for the ready drives of the map (in drive order) when
// currentDrive is the DOS current drive.
DrivePlan PlanDrives(const std::vector<MapDrive>& drives, int currentDrive);

// The ready drives of this machine's drive map.
std::vector<MapDrive> ReadyDrives();

}  // namespace dosbox
