// Telling a DOS program from a host one by what its file holds, not by its
// name: an MZ (or ZM) header makes a DOS executable whatever it is called; a
// .COM file is a DOS program unless it is a host executable (ELF) or a
// script ("#!"), which is how the system's own programs are installed.
#pragma once

#include <string>
#include <string_view>

namespace dosbox {

// hostPath is the file to look into; programName (its DOS or host name)
// gives the extension.
bool IsDosExecutable(const std::string& hostPath, std::string_view programName);

}  // namespace dosbox
