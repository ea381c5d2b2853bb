// The current drive and the current directory of each drive, kept in the
// machine segment (host/machine.h) as DOS keeps them for the whole machine: a
// child program that changes directory changes it for its parent. The host
// process's own working directory is not used; programs are started in the
// host folder of the DOS current directory (host/program.h).
#pragma once

#include <string>
#include <string_view>

namespace dos {

// 0 = A:.
int GetCurrentDrive();
// Makes drive current when it is ready (0), else returns 15 or 152 and keeps
// the current drive.
int SetCurrentDrive(int drive);

// The current directory of a drive (-1: the current drive) as a full DOS
// path, "C:\GAMES" or "C:\". The path is filled even when the drive is not
// ready (15 or 152 returned).
int GetCurrentDir(int drive, std::string& path);
// The current drive and directory, "C:\GAMES".
std::string CurrentPath();

// DOS CHDIR: the directory becomes the current directory of its drive; the
// current drive stays. The directory is kept with the DOS name of each
// component. Errors: 3 not found or not a directory, 15, 152.
int ChangeDir(std::string_view path);
// ChangeDir, and the path's drive becomes the current drive too.
int ChangeDirAndDrive(std::string_view path);

// Errors: 5 when the name exists (file or directory), 3 when the parent is
// missing, 150 on a write-protected drive, 15, 152.
int MakeDir(std::string_view path);
// MakeDir, but the new folder takes its last component as typed ("My
// Games" stays "My Games" on the host; DOS sees its 8.3 name) where the host
// allows that name; otherwise its DOS form.
int MakeDirAsTyped(std::string_view path);
// Errors: 3 when it does not exist or is no directory, 5 when it is not empty,
// read-only or a drive root, 16 when it is the current directory of its
// drive, 150, 15, 152.
int RemoveDir(std::string_view path);

bool DirExists(std::string_view path);

}  // namespace dos
