// The question the file operations ask before they overwrite or delete:
// "Yes", "No" and "All", answered by the first letter or a click.
#pragma once

#include <string>

namespace filemgr {

enum Answer { kYes = 1, kNo = 2, kAll = 3 };

struct AskResult {
  Answer answer = kNo;
  bool esc = false;  // answered with Esc (or the right button)
};

// title on row 11 (shortened), line2 on row 12, line3 from column 24 on
// row 13 with its letters at columns 42, 47 and 51 for the keys.
AskResult AskYesNoAll(const std::string& title, const std::string& line2, const std::string& line3);

}  // namespace filemgr
