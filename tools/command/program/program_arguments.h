// The arguments a host program gets: every word that names an existing file
// or folder by a DOS path or DOS name becomes its host path or host name, so
// that a host program can open what the user named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command {

// A DOS path (with a drive or "\") of an existing file or folder gives its
// host path; a DOS name of an entry of the current directory gives its host
// name; switches ("/x"), wildcards, "." and ".." and anything else stay as
// they are.
std::string HostArgument(std::string_view word);
std::vector<std::string> HostArguments(const std::vector<std::string>& words);

}  // namespace command
