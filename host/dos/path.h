// DOS paths: making them full, and turning them into host paths and back.
//
// A DOS path is "C:\GAMES\GOLF.EXE"; both "\" and "/" separate components on
// input, a missing drive means the current drive and a relative path starts
// at the drive's current directory. "." and ".." are taken apart lexically,
// and ".." at a drive root stays at the root, so a path never leaves its
// drive. Full paths are in upper case, at most 80 characters (longer ones are
// path not found, 3), with a backslash only after the drive for the root
// ("C:\").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

constexpr size_t kMaxPath = 80;

struct FullPathParts {
  int drive = -1;                       // 0 = A:
  std::vector<std::string> components;  // upper case, never "." or ".."
};

// The full DOS path of path. Errors: 15 when the character before ":" is no
// letter (whether the drive is mapped is checked on use, not here); 3 for an
// empty component in the middle ("C:\A\\B"), "\\server", a component of
// dots only beyond "..", a ":" or control character in a component, or a
// result longer than 80 characters. A trailing separator is dropped
// ("C:\GAMES\" is "C:\GAMES").
int FullPath(std::string_view path, std::string& full);
int SplitFullPath(std::string_view path, FullPathParts& parts);
std::string JoinFullPath(const FullPathParts& parts);

// The host path of a DOS path. Every component is looked up without regard to
// case among the host names of its folder and their 8.3 names (names.h); the
// first match wins in this order: the DOS name, the exact host name, the
// alias the host name would have without a collision, a host name equal
// without regard to case, and for a name longer than 8.3 its DOS cut to 8.3.
//
// With mustExist false, a final component that does not exist yet is allowed
// (so that files can be created): it is added as its DOS form, upper case and
// cut to 8.3 as DOS cuts names, and must be a valid DOS name (3 otherwise).
// The device names NUL and CON (any extension, in any existing folder) give
// /dev/null and /dev/tty; PRN and LPT1 are no host files (5).
//
// Errors: 15/152 from the drive, 3 when a folder on the way is missing or no
// folder, 2 when mustExist and the final component is missing.
int ResolvePath(std::string_view dosPath, std::string& hostPath, bool mustExist);

// The DOS path of a host path inside a mapped drive (the drive with the
// longest folder that holds it), each component given its DOS name; 3 when
// no drive holds it or a component does not exist.
int HostToDosPath(std::string_view hostPath, std::string& dosPath);

// The drive of a full or relative DOS path (its letter, else the current
// drive).
int DriveOfPath(std::string_view path);

// The current drive's index (C: when the machine holds none in range).
int CurrentDriveIndex();
// A drive's current directory as the machine keeps it: without drive and
// leading backslash ("GAMES\GOLF").
std::string StoredDir(int drive);

}  // namespace dos
