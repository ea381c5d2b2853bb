// The archive name of a RUNZIP or RUNARJ command becomes part of DOS command
// lines ("del", "pkunzip", "pkzip -m"): only a plain file name is taken, so
// that it can neither name more than one file (* and ?) nor redirect (<, >
// and |).
#pragma once

#include <string>
#include <string_view>

namespace menu {

// 1 to 8 characters that DOS allows in a file name, no extension, no
// wildcard, no blank, and not a device name (NUL, CON, ...).
bool IsPlainArchiveName(std::string_view name);

// The refusal shown for any other name.
std::string ArchiveNameRefusal(std::string_view name);

}  // namespace menu
