// The paths the archivers are given on their command lines.
//
// A word names a file either by a DOS path ("C:\GAMES\GOLF", "README.TXT")
// or by a host path: the command interpreter hands a host program the host
// path of every existing file a word names. A word that begins with "/" and
// names an existing host file or folder, or a file in an existing host
// folder, is a host path; every other word is a DOS path, resolved through
// the DOS namespace against the DOS current directory.
#pragma once

#include <string>
#include <string_view>

namespace archive {

// Started on its own (no session named in the environment), a program takes
// its DOS current drive and directory from the host working directory, so
// that relative names mean what they mean to the user's shell.
void AdoptHostWorkingDir();

// The host path of a word. With mustExist false the last component may be
// missing. Returns 0 or a DOS error (2, 3, 15, 152).
int ResolveWord(std::string_view word, bool mustExist, std::string& hostPath);

// The host path of an archive named by word, with or without its extension:
// a last component without "." gets ext (".ZIP", ".ARJ"). An existing file is
// found without regard to case; a new one keeps the name as typed (upper case
// when it is a valid 8.3 name). The folder must exist. Returns 0 or a DOS
// error.
int ResolveArchiveWord(std::string_view word, std::string_view ext, std::string& hostPath);

// The host folder of the DOS current directory.
std::string CurrentHostFolder();

// A host path as the user knows it: its DOS path when a drive holds it,
// else the host path.
std::string ShownPath(const std::string& hostPath);

// 0 when the files of a host folder may be changed as DOS sees it, else the
// DOS error of its drive (150 write protected: the drive's folder has no
// write permission bit at all, which holds for root too). A folder outside
// every drive counts as writable.
int DriveWriteCheck(const std::string& hostFolder);

// True when the last component of a word holds "*" or "?".
bool HasWildcards(std::string_view word);

// The word split at its last separator ("\" or "/", or after a drive "C:"):
// the folder part (with its trailing separator, "" for none) and the name.
void SplitWord(std::string_view word, std::string_view& folder, std::string_view& name);

}  // namespace archive
