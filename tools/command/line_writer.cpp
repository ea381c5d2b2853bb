/*
 * Gathers text and passes it to Say once 65536 bytes are reached, or on Flush.
 */
#include "tools/command/line_writer.h"

namespace command {

void LineWriter::Line(std::string_view text) {
  Text(text);
  Text("\r\n");
}

void LineWriter::Text(std::string_view text) {
  out_ += text;
  if (out_.size() >= kPiece) Flush();
}

void LineWriter::Flush() {
  Say(streams_, out_);
  out_.clear();
}

}  // namespace command
