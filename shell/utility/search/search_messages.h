// The windows and the progress line of the file searches.
#pragma once

#include <string>

namespace utility {

// The file being listed, beside the spinner of the walk (row 16).
void ShowFileBeingListed(const std::string& name);
// A white on red window with the text, until a key or click.
void ShowSearchError(const std::string& text);
// "No such directory " + the pattern for a missing path, else
// "Error Reading Drive " + its drive.
void ShowWalkError(int dosError);
// "No Unused ZIP Files Found" for the finder, else the typed name +
// " Not Found"; "Search Stopped, Nothing Found" when Esc stopped the walk.
void ShowNothingFound(bool stopped);

}  // namespace utility
