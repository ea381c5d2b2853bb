// Drive letters and the host folders they stand for.
//
// Default map: C: the system's own drive, the folder tambril/C in the user's
// data directory ($XDG_DATA_HOME, else ~/.local/share), made on first use;
// H: the user's home folder; Z: the host's root /. TAMBRIL_DRIVES, when set
// and not empty, replaces it whole: "C=/srv/dos;D=/media/cdrom" maps C: and
// D: and nothing else (a letter with an empty folder stays unmapped). A
// folder may not contain ';'.
//
// Readiness, as a PC's drives answer:
//   unmapped A: or B:                 152 drive not ready (no diskette)
//   any other unmapped letter          15 invalid drive
//   mapped folder missing (not a dir) 152 drive not ready
//   writes on a write-protected drive 150 write protected
// A drive is write protected when its folder has no write permission bit at
// all (owner, group and other clear) or lies on a read-only file system. The
// rule looks at the mode bits, not at access(), so that it holds for root too.
#pragma once

#include <string>
#include <string_view>

namespace dos {

constexpr int kDriveCount = 26;

// Drive index 0..25 of a letter (either case), -1 for anything else.
int DriveIndex(char letter);
char DriveLetter(int drive);

// The host folder of a drive without trailing slash ("/" for the host root),
// empty when the drive is unmapped.
std::string DriveRoot(int drive);
bool DriveMapped(int drive);

// 0 when the drive can be read, else 15 or 152 as above.
int DriveReady(int drive);
// 0 when the drive can be written, else 15, 152 or 150.
int DriveWritable(int drive);

// Reads TAMBRIL_DRIVES and the default folders again (tests change them).
void ReloadDrives();

}  // namespace dos
