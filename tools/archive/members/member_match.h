// Which members a file pattern on the command line names. A pattern is a
// DOS name, an alias, a host name or an 8.3 pattern with "*" and "?", matched
// without regard to case. Without a folder part it is matched against the
// last part of every member; with one ("DOCS\README.TXT", "docs/*.*"), part
// by part against the whole member path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace archive {

bool SpecMatches(std::string_view spec, const std::vector<std::string>& hostParts,
                 const std::vector<std::string>& dosParts);

// True when any of specs matches (an empty list matches every member).
bool AnySpecMatches(const std::vector<std::string>& specs,
                    const std::vector<std::string>& hostParts,
                    const std::vector<std::string>& dosParts);

}  // namespace archive
