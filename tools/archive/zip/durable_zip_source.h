// A libzip source for the archive file itself that writes a changed archive
// the safe way: libzip's new archive goes to a temporary file beside the old
// one, which is flushed to the disk and only then renamed over it (the folder
// flushed too). A failure, a full disk or a kill before the rename leaves the
// old archive as it was.
#pragma once

#include <zip.h>

#include <string>

namespace archive {

// A source for path, which need not exist yet (libzip then creates a new
// archive). Returns null with error set when the file cannot be opened.
zip_source_t* CreateDurableSource(const std::string& path, zip_error_t* error);

// Opens the archive at path through a durable source.
zip_t* OpenDurableArchive(const std::string& path, int flags, zip_error_t* error);

}  // namespace archive
