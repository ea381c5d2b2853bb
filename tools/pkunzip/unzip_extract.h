// Unpacking the selected members of an open archive into a target folder,
// all or nothing (tools/archive/members/safe_extract.h): a member whose data is
// damaged, or a write that fails, leaves the target as it was. Unsafe members
// (names leaving the target, links, encrypted data) are refused one by one
// with a message and the others are unpacked.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

#include "tools/archive/zip/zip_members.h"
#include "tools/pkunzip/unzip_options.h"

namespace pkunzip {

// Returns the exit code (archive/exit_codes.h).
int ExtractMembers(zip_t* za, const std::vector<const archive::ZipMember*>& selected,
                   const UnzipOptions& options, const std::string& targetFolder);

// Reads a member to its end, handing each block to sink (which may be null);
// false with a message when the data is damaged or sink fails.
bool ReadMember(zip_t* za, const archive::ZipMember& m, bool (*sink)(void*, const char*, size_t),
                void* context, std::string& error);

}  // namespace pkunzip
