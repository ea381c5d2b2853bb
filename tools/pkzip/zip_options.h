// PKZIP's command line:
//
//   pkzip [options] zipfile [files...] [@list]
//
//   (none)  add the files, replacing members of the same name
//   -u      update: add new files and files newer than their members
//   -f      freshen: replace only members that have a newer file
//   -m      move: remove the files once the archive holding them is safely on
//           the disk (files already in the archive unchanged go too)
//   -d      delete the members named
//   -v      list the members
//   -r      recurse into the folders below each file pattern
//   -p      store paths below the pattern's folder ("-rp")
//   -P      store the paths of the files as given from the current folder
//   -e<x|n|f|s|0>  compression: maximal, normal (default), fast,
//           super-fast, none
//   -@list  read further file patterns from list, one a line
//
// Options may be combined ("-rp", "-es") and come before the archive name.
// A file pattern is a file, a folder (all its files) or an 8.3
// pattern ("C:\GAMES\GOLF\*.*"); without one "*.*" of the current folder is
// meant. Hidden and system files are packed like any other.
#pragma once

#include <string>
#include <vector>

namespace pkzip {

enum class Action { kAdd, kUpdate, kFreshen, kDelete, kView };

struct ZipOptions {
  Action action = Action::kAdd;
  bool move = false;
  bool recurse = false;
  bool relativePaths = false;  // -p
  bool givenPaths = false;     // -P
  bool store = false;
  int level = 6;
  std::vector<std::string> listFiles;  // -@ and @list words
  std::string archive;
  std::vector<std::string> specs;
};

bool ParseZipOptions(const std::vector<std::string>& words, ZipOptions& options,
                     std::string& error);

}  // namespace pkzip
