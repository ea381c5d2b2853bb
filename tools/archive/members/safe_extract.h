// Unpacking into a target folder all or nothing. A file that is new is
// written in its place (and removed again if the run fails); a file that
// replaces an existing one is written to a temporary name beside it, and
// only when every member is complete (and its data checked) are the
// replacements flushed to the disk and renamed into place, so that a
// damaged archive or a full disk changes nothing. Folders below the target
// are opened one component at a time without following symbolic links, so
// that no member can be written through a link to somewhere else.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace archive {

struct StagedFile {
  std::string tempPath;   // full host path of the staged data
  std::string finalPath;  // where it goes
  std::string shownName;  // for messages
};

struct Extraction {
  std::string root;  // the target folder
  int rootFd = -1;
  bool overwrite = false;
  std::vector<std::string> createdFolders;  // host paths, in the order made
  std::vector<std::string> createdFiles;    // new files written in place
  std::vector<int> createdSlots;            // their entries in the temporary registry
  std::vector<StagedFile> staged;
  std::map<std::string, int> folderFds;  // open folders below the root, by their parts
};

enum class Existing { kNone, kFile, kFolder };

// Opens the target folder (making it when makeRoot and only its last
// component is missing). Returns 0 or an errno value.
int BeginExtraction(const std::string& root, bool makeRoot, bool overwrite, Extraction& x);

// A descriptor of the folder below the root (parts: host names), made where
// missing when make is set; it stays open, owned by x. -1 with errno (ELOOP
// or ENOTDIR: a link or a file is in the way).
int FolderFd(Extraction& x, const std::vector<std::string>& folder, bool make);
// The same as a descriptor of the caller's own, which it closes.
int OpenFolder(Extraction& x, const std::vector<std::string>& folder, bool make);

// What is at name in the folder now (a symbolic link counts as a file).
Existing WhatIsThere(int folderFd, const std::string& name);

// Creates the new file folder/name in its place; returns its descriptor for
// writing (the caller closes it), or -1 with errno (EEXIST when a file of
// that name is there).
int CreateInPlace(Extraction& x, int folderFd, const std::string& folderPath,
                  const std::string& name);

// Creates a staged file for folder/name; returns its descriptor for writing
// (the caller closes it) or -1 with errno.
int StageFile(Extraction& x, int folderFd, const std::string& folderPath, const std::string& name,
              const std::string& shownName);

// Keeps the new files, flushes every staged file and renames it into place.
// A staged file whose target exists when overwriting is off, or whose
// rename fails, is reported in failures (its staged data removed). Returns
// the final paths that were placed, new files included.
std::vector<std::string> CommitExtraction(Extraction& x, std::vector<std::string>& failures);

// Removes the staged files (not the folders made, nor the new files).
void DiscardStaged(Extraction& x);

// Removes every new and staged file and every folder made. Closes the root.
void RollbackExtraction(Extraction& x);

// Closes the root and the folders after a commit.
void EndExtraction(Extraction& x);

}  // namespace archive
