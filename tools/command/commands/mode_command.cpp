// MODE CON: the rows of the text mode (25, 43 or 50), as the VGA BIOS sets
// them with its 8x8 font, and the console's status.
#include <string>
#include <vector>

#include "base/text.h"
#include "host/machine.h"
#include "host/terminal/terminal.h"
#include "host/video.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

// Zero stands for "not given", so LINES=0 counts the same as no LINES at all.
struct ModeRequest {
  int lines = 0;
  int cols = 0;
  std::string bad;  // the first word that could not be read
};

// Words of "CON LINES=50", "CON: COLS=80 LINES = 43".
std::vector<std::string> ModeWords(std::string_view tail) {
  // Blanks around each "=" make it a word of its own, however it was typed: "CON LINES=50" gives
  // CON, LINES, = and 50.
  std::string spaced;
  for (char c : tail) {
    if (c == '=') {
      spaced += " = ";
    } else {
      spaced += c;
    }
  }
  return SplitWords(spaced, WordRules::kProgram);
}

// Returns -1 for anything but one to three digits. The limit on length keeps the value at 999 or
// below, so it cannot overflow.
int Number(const std::string& text) {
  if (text.empty() || text.size() > 3) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

ModeRequest ReadRequest(const std::vector<std::string>& words) {
  ModeRequest request;
  // Word 0 is the device, which ModeCommand has already checked.
  for (size_t i = 1; i < words.size(); ++i) {
    std::string key = base::AsciiUpper(words[i]);
    // The value is two words after its key. For CON, LINES, =, 50 the key is at 1 and the value at
    // 3, the last of 4 words; a key without a value ends up in bad.
    bool hasValue = i + 2 < words.size() && words[i + 1] == "=";
    int value = hasValue ? Number(words[i + 2]) : -1;
    if ((key == "LINES" || key == "COLS") && value >= 0) {
      (key == "LINES" ? request.lines : request.cols) = value;
      // Steps over "=" and the value; the loop's own ++i then leaves the key behind.
      i += 2;
      continue;
    }
    request.bad = words[i];
    return request;
  }
  return request;
}

// The rows of the terminal the screen is shown on; 0 when it is not known.
int TerminalRows() {
  // The size is measured again each time, because the user may have resized the window since;
  // without a terminal there is nothing to measure.
  if (!host::Headless()) host::UpdateTerminalSize();
  return host::Machine().termRows;
}

void ShowStatus(const Streams& streams) {
  SayLine(streams, "");
  SayLine(streams, "Status for device CON:");
  SayLine(streams, "----------------------");
  SayLine(streams, "Columns=80");
  SayLine(streams, "Lines=" + std::to_string(host::Machine().rows));
}

}  // namespace

void ModeCommand(Interpreter&, const Invocation& call) {
  std::vector<std::string> words = ModeWords(call.tail);
  if (words.empty()) {
    SayLine(call.streams, msg::kRequiredParameterMissing);
    return;
  }
  std::string device = base::AsciiUpper(words[0]);
  if (device != "CON" && device != "CON:") {
    SayLine(call.streams, std::string(msg::kInvalidParameter) + " - " + words[0]);
    return;
  }
  ModeRequest request = ReadRequest(words);
  if (!request.bad.empty()) {
    SayLine(call.streams, std::string(msg::kInvalidParameter) + " - " + request.bad);
    return;
  }
  if (request.lines == 0 && request.cols == 0) {
    ShowStatus(call.streams);
    return;
  }
  // 80 columns is the width the screen already has, so COLS=80 is accepted and other widths are
  // refused.
  if (request.cols != 0 && request.cols != 80) {
    SayLine(call.streams, "Function not supported on this computer - COLS");
    return;
  }
  // Only COLS=80 was asked for, and nothing needs to change.
  if (request.lines == 0) return;
  if (request.lines != 25 && request.lines != 43 && request.lines != 50) {
    SayLine(call.streams, "Function not supported on this computer - LINES");
    return;
  }
  int rows = TerminalRows();
  // With rows unknown (0) the request goes through. Otherwise a terminal of 30 rows takes LINES=25
  // but refuses 43, before the mode is touched.
  if (rows > 0 && rows < request.lines) {
    SayLine(call.streams, "The terminal has " + std::to_string(rows) +
                              " rows: LINES=" + std::to_string(request.lines) + " needs " +
                              std::to_string(request.lines));
    return;
  }
  host::SetTextMode(request.lines, host::ModeCells::kClear);
}

}  // namespace command
