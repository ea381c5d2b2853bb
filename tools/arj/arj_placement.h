// The second half of an extraction: what arj wrote into the private folder
// is checked against the archive's headers, and only then moved into the
// target (see arj_extract.h).
#pragma once

#include <string>
#include <vector>

#include "tools/arj/arj_member_names.h"

namespace arj {

struct OutItem {
  const NamedMember* member = nullptr;
  std::string privatePath;              // where arj wrote the file ("" for a folder)
  std::vector<std::string> finalParts;  // its place below the target
  bool superseded = false;              // a later member wrote the same file
};

struct PlacePolicy {
  bool overwrite = false;  // -y: replace existing files
  bool update = false;     // -u: replace older files, add new ones
  bool freshen = false;    // -f: replace older files only
};

// Marks superseded items and checks that every other file item is a regular
// file of its member's size and CRC. Returns "" or why the output is not
// whole (naming the member).
std::string CheckOutput(std::vector<OutItem>& items);

// Moves the checked items into root; folders are made, existing files are
// replaced as policy allows (durably), everything else is reported. Returns
// the number of items not placed.
int PlaceOutput(const std::string& root, const std::vector<OutItem>& items,
                const PlacePolicy& policy);

}  // namespace arj
