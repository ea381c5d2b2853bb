// Questions to the terminal and its answers: the primary device attributes
// (what the terminal can do, 4 meaning sixel graphics) and the size of its
// text area in pixels. Typed keys and mouse reports that arrive in between
// are kept apart from the answers, so that an answer is never taken for a key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct TerminalAnswers {
  bool answered = false;        // the device attributes came back whole
  std::vector<int> attributes;  // their parameters
  int textWidthPixels = 0;      // the text area, from CSI 14 t; 0 when not told
  int textHeightPixels = 0;
  std::string otherInput;  // every byte that was not part of an answer
};

// Takes the answers out of what the terminal sent. Bytes of an unfinished
// sequence at the end are left in `pending` for the next call.
void ParseTerminalAnswers(std::string& pending, TerminalAnswers& answers);

// Asks for the text area's pixel size and the device attributes, and waits
// up to timeoutMs for the attributes, which every terminal of the VT100
// family answers last. Headless: nothing is asked.
TerminalAnswers AskTerminal(int timeoutMs);

// True when the attributes say the terminal draws sixel graphics.
bool HasSixel(const TerminalAnswers& answers);

struct TerminalSize {
  int cols = 0, rows = 0;
  int widthPixels = 0, heightPixels = 0;  // 0 when the terminal does not say
};
// The terminal's size as the kernel knows it; false when headless.
bool ReadTerminalSize(TerminalSize& size);

}  // namespace host
