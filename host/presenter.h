// Shows the text buffer on the terminal: changed cells only, one write per
// frame inside a synchronized update.
#pragma once

#include <cstdint>
#include <string>

#include "host/machine.h"

namespace host {

// The whole state a frame is made from.
struct FrameInput {
  const Cell* text;          // kScreenCols x rows cells
  int rows;                  // text mode rows
  bool mono;                 // monochrome adapter: bold, underline, reverse
  bool blinkAsBright;        // background bit 7 as bright background, not blink
  int cursorCol, cursorRow;  // counted from 0
  bool cursorHidden;
  bool cursorBlock;  // block rather than underline
  uint8_t border;    // border colour around a larger terminal
  int termCols, termRows;
  int pointerCol, pointerRow;  // mouse pointer cell, -1 when hidden
};

// The bytes that bring a terminal showing `shown` (when shownValid) to the
// frame; updates `shown`. Pure: no terminal is touched.
std::string RenderFrame(const FrameInput& frame, Cell* shown, bool& shownValid);

// Renders the machine's text buffer to the terminal when one is shown.
void Present();
// The next Present repaints every cell.
void InvalidateTerminal();

// UTF-8 text of a code page 437 character.
const char* Cp437ToUtf8(uint8_t ch);

}  // namespace host
