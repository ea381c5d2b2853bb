// Operations on DOS path texts.
#pragma once

#include <string>
#include <string_view>

namespace tui {

// path + "\" unless it ends in "\" already.
std::string AddBackslash(std::string_view path);
// path without its last character when that is "\".
std::string StripBackslash(std::string_view path);
// StripBackslash, then the text up to and including the last "\" (empty when
// there is none): C:\DOS\BIN\ gives C:\DOS\, C:\ gives "".
std::string ParentPath(std::string_view path);

// The directory of the file manager's directory-entry list ("C:\GAMES\"),
// set by the file manager whenever its list is read.
void SetListDirectory(std::string_view dir);
const std::string& ListDirectory();
// AddBackslash (list directory + name).
std::string ListSubPath(std::string_view name);
std::string ListSubPath(std::string_view listDir, std::string_view name);

}  // namespace tui
