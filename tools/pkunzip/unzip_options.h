// PKUNZIP's command line:
//
//   pkunzip [options] zipfile [target\] [files...]
//
//   -o        overwrite existing files without asking (without it an existing
//             file is left alone and reported)
//   -d        restore the folders stored in the archive (without it every
//             file goes straight into the target folder)
//   -J<rhs>   restore the read-only (r), hidden (h) and system (s)
//             attributes stored in the archive; without it they are masked:
//             files come out writable, visible, ordinary
//   -j<rhs>   mask them (the default), for the letters given
//   -@list    write the names of the members to the file list, one a line,
//             and unpack nothing (folders are joined with "/")
//   -t        test the archive: unpack to nowhere and check every CRC
//   -v        list the members
//
// Options may be combined ("-do") and come before the archive name. The word
// after the archive is the target folder when it ends in "\" or "/", holds a
// drive, is a host path or names an existing folder; the target folder is
// made when it is missing. The remaining words are member names or 8.3
// patterns.
#pragma once

#include <string>
#include <vector>

namespace pkunzip {

enum class Action { kExtract, kNameList, kTest, kView };

struct UnzipOptions {
  Action action = Action::kExtract;
  bool overwrite = false;
  bool restoreFolders = false;
  bool restoreReadOnly = false;
  bool restoreHidden = false;
  bool restoreSystem = false;
  std::string listFile;  // -@
  std::string archive;
  std::string target;  // empty: the current folder
  std::vector<std::string> specs;
};

// Fills options from the words after the program name; false with a message
// in error for a bad command line.
bool ParseUnzipOptions(const std::vector<std::string>& words, UnzipOptions& options,
                       std::string& error);

}  // namespace pkunzip
