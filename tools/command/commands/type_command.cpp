// TYPE: a file's text on the output, up to the first Ctrl-Z.
#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/error_report.h"
#include "tools/command/files/file_copy.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/switches.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {

// Takes exactly one name and settles what it stands for before StreamFilesTo gets a single source,
// so a refused name puts no file text on the output.
void TypeCommand(Interpreter&, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  if (args.params.empty()) {
    SayLine(call.streams, msg::kRequiredParameterMissing);
    return;
  }
  if (args.params.size() > 1) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + args.params[1]);
    return;
  }
  const std::string& name = args.params[0];
  if (HasWildcards(name)) {
    SayLine(call.streams, "Invalid filename or file not found");
    return;
  }
  dos::Device device = dos::DeviceOf(name);
  // NUL has nothing to show, so the command ends without a message.
  if (device == dos::Device::kNul) return;
  if (device == dos::Device::kPrinter) {
    SayLine(call.streams, msg::kAccessDenied);
    return;
  }
  std::vector<CopySource> sources;
  if (device == dos::Device::kCon) {
    // CON is read from the command's own input, so a redirected input is what gets shown.
    sources.push_back({"", call.streams.in, true});
  } else {
    std::string host;
    uint8_t attr = 0;
    // Each step runs only while error is still 0. A directory is turned into access denied because
    // it has no text to show.
    int error = dos::ResolvePath(name, host, true);
    if (error == 0) error = dos::GetAttr(name, attr);
    if (error == 0 && (attr & dos::kAttrDirectory)) error = dos::kErrAccessDenied;
    if (error != 0) {
      ReportDosError(call.streams, error, name);
      return;
    }
    sources.push_back({host, -1, true});
  }
  // StreamFilesTo gets the bare descriptor and not the streams that Say works with, so the
  // terminal is made ready here first.
  PrepareOutput(call.streams);
  int error = StreamFilesTo(sources, call.streams.out);
  if (error != 0) ReportDosError(call.streams, error, name);
}

}  // namespace command
