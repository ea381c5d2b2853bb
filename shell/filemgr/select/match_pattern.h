// The file manager's own wildcard test for the files selection: a pattern
// and a name of at most 12 characters, each split at its first "." into a
// name part and an extension of at most 3 characters. As in DOS, a pattern
// or name without "." is all name part with an empty extension, so README
// matches README alone and never README2 or README.TXT.
#pragma once

#include <string_view>

namespace filemgr {

// In each part, "*" stands for any run of characters and "?" for exactly
// one character: *.TXT, A*.*, *X*.*, ??.* (names of two characters), README.
// Both texts are compared as they are (the pane's names are upper case).
bool MatchPattern(std::string_view pattern, std::string_view name);

}  // namespace filemgr
