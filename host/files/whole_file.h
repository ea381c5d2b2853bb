// A host file read whole with plain system calls (no stream buffers): the
// files of /proc and those another process is about to remove read the same.
#pragma once

#include <string>

namespace host {

// Appends the file's bytes to `text`; false when it cannot be opened or a
// read fails.
bool ReadWholeFile(const std::string& path, std::string& text);

}  // namespace host
