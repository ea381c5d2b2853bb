// The listing of "arj l": heading lines, a line of dashes, one line per
// member beginning with its name in 12 columns, a closing line of dashes and
// a totals line. Debian's arj writes a long name on a line of its own; the
// adapter writes every member on one line under its DOS name (its 8.3 name,
// or its alias), which "arj e" takes back. A secured archive says
// "ARJ-SECURED" on a heading line.
#pragma once

#include <string>
#include <vector>

#include "tools/arj/arj_headers.h"

namespace arj {

// arjHeading: the lines arj printed before its dashes (kept as they are);
// empty for a heading of the adapter's own.
// names: the members to list (all when empty), matched as DOS names.
std::string FormatListing(const ArjArchive& archive, const std::string& arjHeading,
                          const std::string& shownPath, const std::vector<std::string>& names);

// The heading lines of arj's own listing output (up to its first dashes line).
std::string HeadingOf(const std::string& arjOutput);

}  // namespace arj
