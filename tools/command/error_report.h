// Printing DOS's words for a failed service (host/dos/error_text.h).
#pragma once

#include <string_view>

#include "tools/command/console.h"

namespace command {

// The message for DOS error code met on path ("Access denied", "Write
// protect error writing drive C", ...), on its own line.
void ReportDosError(const Streams& streams, int code, std::string_view path);

}  // namespace command
