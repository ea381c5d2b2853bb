// The files a PKZIP run packs: every file pattern of the command line
// (and of its list files) turned into host files and the names they are
// stored under.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tools/pkzip/zip_options.h"

namespace pkzip {

struct Candidate {
  std::string hostPath;
  std::string storedName;  // "/" between folders; folders end in "/"
  struct stat st = {};
  bool isFolder = false;
  bool walkedFolder = false;  // a folder below a pattern (removed by -m when empty)
};

struct Selection {
  std::vector<Candidate> items;    // files and folders in the order met, each once
  std::vector<std::string> notes;  // what was left out and why, for the user
  int missingSpecs = 0;            // specifications that named nothing
};

// Builds the selection. exclude: host paths never packed (the archive).
void SelectFiles(const ZipOptions& options, const std::vector<std::string>& specs,
                 const std::vector<std::string>& exclude, Selection& selection);

// The specifications of the command line and of its list files.
std::vector<std::string> AllSpecs(const ZipOptions& options, std::vector<std::string>& notes);

}  // namespace pkzip
