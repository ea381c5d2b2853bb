// PKUNZIP's name list of -@: one member a line, for programs that read it.
#pragma once

#include <string>
#include <vector>

#include "tools/archive/zip/zip_members.h"

namespace pkunzip {

// The line of a member in the name list: its DOS names joined with "/", so
// that members in folders are told apart by the "/" and every name is one a
// later "pkunzip archive NAME" finds. Empty for members that are not listed
// (folders, links, unsafe names).
std::string NameListLine(const archive::ZipMember& m);

// Writes the name list to hostPath (replacing it whole). 0 or an errno value.
int WriteNameList(const std::vector<const archive::ZipMember*>& members,
                  const std::string& hostPath);

}  // namespace pkunzip
