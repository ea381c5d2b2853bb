// Reading the member names out of an archiver's listing: PKUNZIP's name
// list (-@) and ARJ's "l" listing. The names come from a file anyone can
// craft, so only valid DOS names are taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace filemgr {

constexpr size_t kMaxMembers = 256;

struct MemberListing {
  std::vector<std::string> names;  // at most kMaxMembers
  bool secured = false;            // an ARJ-SECURED archive: no names
};

// One member a line; lines with "/" (members in folders) are skipped.
MemberListing ParseZipListing(std::string_view text);
// The names between the first line of 12 dashes and the next one, each from
// the first 12 columns of its line.
MemberListing ParseArjListing(std::string_view text);

// Straight insertion sorts of the names: by name, or by the 3 characters
// after the first "." (equal keys keep their order).
void SortMembersByName(std::vector<std::string>& names);
void SortMembersByExtension(std::vector<std::string>& names);

}  // namespace filemgr
