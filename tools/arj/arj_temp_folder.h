// A private temporary folder for the adapter's list files and work copies,
// removed with everything in it when the run ends (or is killed).
#pragma once

#include <string>
#include <vector>

namespace arj {

struct TempFolder {
  std::string path;  // empty when it could not be made
};

// Makes the folder inside parent (beside an archive, so that a finished work
// archive can be renamed over it), or in the system's temporary folder when
// parent is empty.
bool MakeTempFolder(const std::string& parent, TempFolder& folder);
void RemoveTempFolder(TempFolder& folder);

// Writes lines (one name each) to a file in the folder; returns its path, or
// "" when it cannot be written.
std::string WriteListFile(const TempFolder& folder, const std::string& name,
                          const std::vector<std::string>& lines);

}  // namespace arj
