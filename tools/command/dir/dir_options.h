// DIR's switches, from DIRCMD and then from the command line: /P /W /B /L /S,
// /A[[:]attributes] and /O[[:]order] as DOS 6.22 takes them, and the same
// with a "-" to turn one off that DIRCMD turned on ("/-P").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/dos/search.h"

namespace command {

struct DirOptions {
  bool pause = false;
  bool wide = false;
  bool bare = false;
  bool lower = false;
  bool subdirs = false;
  bool allAttributes = false;  // /A: hidden and system entries are listed too
  uint8_t required = 0;        // /A:HR: every one of these attributes
  uint8_t excluded = 0;        // /A:-D: none of these
  std::string order;           // /O: sort letters (N E D S G), "-" before a reversed one
};

// Applies switches (upper case, without their "/") in turn. Returns the
// first one DIR does not take, as typed ("/Q"); empty when all are good.
std::string ApplyDirSwitches(const std::vector<std::string>& switches, DirOptions& options);

// The switches of a DIRCMD value ("/O:N /P").
std::vector<std::string> SwitchesOf(const std::string& text);

// True when the entry is listed under the /A choice.
bool AttributesWanted(const DirOptions& options, uint8_t attr);

// Sorts entries by the /O letters; entries that compare equal keep their
// order after the name.
void SortEntries(const std::string& order, std::vector<dos::SearchRec>& entries);

}  // namespace command
