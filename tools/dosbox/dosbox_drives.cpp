/*
 * Turns the ready drives into a mount plan in two passes. The first gives each drive a letter and
 * gathers candidates; the second, after a sort by letter, keeps the writable ones and one run of
 * write-protected ones. All mapped letters are marked as used before a free one is sought, so
 * neither the substitute for Z: nor the run's own letter can collide with a mapped drive.
 */
#include "tools/dosbox/dosbox_drives.h"

#include <algorithm>

#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"

namespace dosbox {
namespace {

constexpr char kDosboxOwnDrive = 'Z';

char Letter(int drive) { return static_cast<char>('A' + drive); }

// The highest letter below Z: that is neither used nor taken.
char HighestFreeLetter(const std::vector<bool>& used) {
  // Z: is index 25, so the search starts at index 24 (Y:) and goes down to A:.
  for (int drive = kDosboxOwnDrive - 'A' - 1; drive >= 0; --drive)
    if (!used[drive]) return Letter(drive);
  return 0;
}

struct Candidate {
  Mount mount;
  bool writable;
};

// The runs of following letters among the write-protected candidates
// (sorted by letter); the one to mount as CD-ROM drives is the run holding
// `current`, else the first.
std::vector<char> CdromLetters(const std::vector<Candidate>& candidates, char current) {
  std::vector<std::vector<char>> runs;
  for (const Candidate& c : candidates) {
    if (c.writable) continue;
    // A gap or a writable drive in between opens a new run: write-protected D, E and G give {D, E}
    // and {G}, and G is chosen only when it is current.
    if (runs.empty() || runs.back().back() + 1 != c.mount.letter) runs.emplace_back();
    runs.back().push_back(c.mount.letter);
  }
  for (const std::vector<char>& run : runs)
    if (std::find(run.begin(), run.end(), current) != run.end()) return run;
  return runs.empty() ? std::vector<char>{} : runs.front();
}

}  // namespace

char DrivePlan::LetterOf(int drive) const {
  const Mount* mount = MountOf(drive);
  return mount ? mount->letter : 0;
}

int DrivePlan::DriveAt(char letter) const {
  for (const Mount& mount : mounts)
    if (mount.letter == letter) return mount.drive;
  return -1;
}

const Mount* DrivePlan::MountOf(int drive) const {
  for (const Mount& mount : mounts)
    if (mount.drive == drive) return &mount;
  return nullptr;
}

DrivePlan PlanDrives(const std::vector<MapDrive>& drives, int currentDrive) {
  std::vector<bool> used(26, false);
  for (const MapDrive& d : drives) used[d.drive] = true;
  std::vector<Candidate> candidates;
  char current = 0;
  for (const MapDrive& d : drives) {
    char letter = Letter(d.drive);
    if (letter == kDosboxOwnDrive) {
      letter = HighestFreeLetter(used);
      if (letter == 0) continue;
      used[letter - 'A'] = true;
    }
    // This is the DOSBox letter, after any move from Z:, because CdromLetters compares letters.
    if (d.drive == currentDrive) current = letter;
    candidates.push_back({{d.drive, letter, d.root, !d.writable}, d.writable});
  }
  // A drive moved from Z: may belong between the others, and CdromLetters only compares
  // neighbours.
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.mount.letter < b.mount.letter; });
  std::vector<char> cdroms = CdromLetters(candidates, current);
  DrivePlan plan;
  for (const Candidate& c : candidates) {
    bool mountable =
        c.writable || std::find(cdroms.begin(), cdroms.end(), c.mount.letter) != cdroms.end();
    if (mountable) {
      plan.mounts.push_back(c.mount);
    } else {
      plan.leftOut.push_back(c.mount.drive);
    }
  }
  std::sort(plan.leftOut.begin(), plan.leftOut.end());
  plan.runLetter = HighestFreeLetter(used);
  return plan;
}

std::vector<MapDrive> ReadyDrives() {
  std::vector<MapDrive> drives;
  for (int drive = 0; drive < dos::kDriveCount; ++drive) {
    if (dos::DriveReady(drive) != dos::kErrNone) continue;
    // Any result but write-protected counts as writable, other errors included.
    bool writable = dos::DriveWritable(drive) != dos::kErrWriteProtected;
    drives.push_back({drive, dos::DriveRoot(drive), writable});
  }
  return drives;
}

}  // namespace dosbox
