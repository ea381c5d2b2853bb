// Reading a ZIP archive through large windows: libzip reads each member's
// header and data in small pieces at scattered places, which through a
// plain file costs a seek and a read each; here they come from a window of
// the file read at once, so that unpacking many small members reads the
// archive in few large reads.
#pragma once

#include <zip.h>

#include <string>

namespace archive {

// Opens the archive read-only; null with zipError set (a libzip error code)
// when it cannot be opened or is no ZIP archive.
zip_t* OpenZipToRead(const std::string& path, int& zipError);

}  // namespace archive
