// SORT: the lines of a file, or of its input, in order, without regard to
// case.
//
//   SORT [/R] [/+n] [[drive:][path]filename]
//
// /R in reverse order, /+n comparing from column n on. Lines that compare
// equal keep their order.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "host/dos/errors.h"
#include "tools/command/interrupt.h"
#include "tools/command/line_writer.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/text_lines.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

// <0, 0, >0 comparing from column `from` (0-based) without regard to case.
int Compare(const std::string& a, const std::string& b, size_t from) {
  size_t i = from, j = from;
  for (; i < a.size() && j < b.size(); ++i, ++j) {
    unsigned char x = static_cast<unsigned char>(base::AsciiUpper(a[i]));
    unsigned char y = static_cast<unsigned char>(base::AsciiUpper(b[j]));
    if (x != y) return x < y ? -1 : 1;
  }
  bool aLeft = i < a.size(), bLeft = j < b.size();
  return aLeft == bLeft ? 0 : aLeft ? 1 : -1;
}

// The column of /+n (from 1); 0 when the switch is not one.
size_t ColumnSwitch(const std::string& sw) {
  if (sw.size() < 2 || sw[0] != '+') return 0;
  size_t column = 0;
  for (size_t i = 1; i < sw.size(); ++i) {
    if (sw[i] < '0' || sw[i] > '9' || column > 100000) return 0;
    column = column * 10 + static_cast<size_t>(sw[i] - '0');
  }
  return column;
}

}  // namespace

int SortCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  bool reverse = false;
  size_t column = 1;
  for (const std::string& sw : args.switches) {
    if (sw == "R") {
      reverse = true;
    } else if (ColumnSwitch(sw) > 0) {
      column = ColumnSwitch(sw);
    } else {
      SayLine(call, msg::kInvalidSwitch + ("/" + sw));
      return 1;
    }
  }
  if (args.params.size() > 1) {
    SayLine(call, msg::kTooManyParameters + args.params[1]);
    return 1;
  }
  int fd = call.streams.in;
  if (!args.params.empty()) {
    int error = OpenText(args.params[0], fd);
    if (error != 0) {
      SayLine(call, error == dos::kErrAccessDenied || error == dos::kErrFileNotFound
                        ? msg::kFileNotFoundNamed + base::AsciiUpper(args.params[0])
                        : ErrorNaming(error, base::AsciiUpper(args.params[0])));
      return 1;
    }
  }
  std::vector<std::string> lines;
  LineReader reader(fd);
  for (std::string line; reader.Next(line);) lines.push_back(std::move(line));
  if (fd != call.streams.in) close(fd);
  if (command::InterruptPending()) return 1;
  size_t from = column - 1;
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    int order = Compare(a, b, from);
    return reverse ? order > 0 : order < 0;
  });
  command::LineWriter out(call.streams);
  for (const std::string& line : lines) out.Line(line);
  out.Flush();
  return reader.error() != 0 ? 1 : 0;
}

}  // namespace dostools
