// The words DOS uses for a failed service, and printing them.
#pragma once

#include <string>
#include <string_view>

#include "tools/command/console.h"

namespace command {

// The message for DOS error code met on path ("Access denied", "Write
// protect error writing drive C", ...).
std::string DosErrorText(int code, std::string_view path);
void ReportDosError(const Streams& streams, int code, std::string_view path);

}  // namespace command
