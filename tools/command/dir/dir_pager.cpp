/*
 * Passes DIR's lines to a LineWriter and, with /P, counts them. When the count reaches the page
 * size it flushes, prompts, waits for a key, names the folder and starts again from zero.
 */
#include "tools/command/dir/dir_pager.h"

#include "host/machine.h"
#include "tools/command/messages.h"

namespace command {
namespace {

// The screen's size is asked once: the DOS screen is the terminal.
int PageLines() {
  const host::MachineSegment& m = host::Machine();
  int screenRows = m.termRows > 4 ? m.termRows : m.rows;
  // 25 rows give pages of 23 lines.
  return screenRows > 4 ? screenRows - 2 : 23;
}

}  // namespace

Pager::Pager(const Streams& streams, bool pause, std::string folder)
    : streams_(streams),
      pause_(pause),
      folder_(std::move(folder)),
      page_(PageLines()),
      out_(streams) {}

void Pager::Line(const std::string& text) {
  out_.Line(text);
  if (!pause_ || ++lines_ < page_) return;
  Flush();
  Say(streams_, msg::kPressAnyKey);
  char key;
  ReadKey(streams_, key);
  SayLine(streams_, "");
  SayLine(streams_, "(continuing " + folder_ + ")");
  lines_ = 0;
}

void Pager::Flush() { out_.Flush(); }

}  // namespace command
