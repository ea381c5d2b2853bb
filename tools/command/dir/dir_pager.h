// DIR's output: lines written in large pieces, stopping after each
// screenful when /P asks for it ("Press any key to continue . . ." and then
// the folder it goes on with).
#pragma once

#include <string>

#include "tools/command/console.h"
#include "tools/command/line_writer.h"

namespace command {

class Pager {
 public:
  Pager(const Streams& streams, bool pause, std::string folder);

  void Line(const std::string& text);
  void Flush();
  // The folder named after each pause.
  void SetFolder(const std::string& folder) { folder_ = folder; }

 private:
  const Streams& streams_;
  bool pause_;
  std::string folder_;
  int page_;  // lines of one screenful
  int lines_ = 0;
  LineWriter out_;
};

}  // namespace command
