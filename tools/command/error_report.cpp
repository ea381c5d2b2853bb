/*
 * Passes the text dos::ErrorText gives for an error to SayLine.
 */
#include "tools/command/error_report.h"

#include "host/dos/error_text.h"

namespace command {

void ReportDosError(const Streams& streams, int code, std::string_view path) {
  SayLine(streams, dos::ErrorText(code, path));
}

}  // namespace command
