// The table of an archive's members that PKZIP -v and PKUNZIP -v print.
#pragma once

#include <vector>

#include "tools/archive/zip/zip_members.h"

namespace archive {

// Prints the members with their sizes, methods, dates and CRCs.
void PrintMemberTable(const std::vector<const ZipMember*>& members);

}  // namespace archive
