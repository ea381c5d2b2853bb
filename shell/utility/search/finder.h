// " Locate Unused ZIP Files " of the utility menu: every ZIP (or ARJ)
// archive of a drive that no menu entry runs (RUNZIP GOLF ... uses GOLF.ZIP
// wherever it lies), listed in the viewer with size, date and folder.
// Called by the main loop for command 161; the caller reloads and redraws
// the menu afterwards.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace utility {

void FindUnusedArchives();

// The archives that the menu file's lines run: for each line whose
// characters 2 to 7 read RUNZIP (type ".ZIP") or RUNARJ (".ARJ"), its second
// word + the type, upper case ("GOLF.ZIP").
std::set<std::string> UsedArchives(const std::vector<std::string>& menuLines,
                                   const std::string& dotType);

}  // namespace utility
