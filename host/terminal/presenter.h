// Shows the text buffer on the terminal: changed cells only, one write per
// frame, with the shortest cursor motions and colour changes; a frame longer
// than one read of the terminal goes inside a synchronized update.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/machine.h"
#include "host/terminal/charset.h"
#include "host/terminal/cursor_motion.h"
#include "host/terminal/terminal_caps.h"

namespace host {

// How to draw on a terminal: its colours, character set and the sequences
// it takes. The default is an xterm in a UTF-8 locale.
struct TerminalOutput {
  ColourDepth colours = ColourDepth::k16;
  bool syncOutput = true;
  bool cursorShapes = true;
  bool eraseInColour = true;      // erasing fills with the background colour
  const Glyph* glyphs = nullptr;  // the 256 characters; null: UTF-8
  std::string_view startLineDrawing, endLineDrawing;
  std::string_view hideCursor = "\x1b[?25l", showCursor = "\x1b[?25h";
  Motions motions = {true, true, true, true, true, true, true, true, true};
};

// The output for this process's terminal and locale.
const TerminalOutput& CurrentOutput();

// Where the text screen stands on the terminal: its first cell's column and
// row (counted from 0; a row of -1 leaves the screen's first row unshown, as
// on a terminal one row short), or a screen that does not fit.
struct ScreenView {
  int col = 0, row = 0;
  bool fits = true;
};
ScreenView ViewOf(int termCols, int termRows, int rows);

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
  int pointerCol, pointerRow;    // mouse pointer cell, -1 when hidden
  const char* quitKey;           // named in the notice of a terminal too small; null: F3
  const TerminalOutput* output;  // null: the default
};

// What the terminal shows, as the frames before left it.
struct TerminalShown {
  explicit TerminalShown(Cell* shownCells) : cells(shownCells) {}
  Cell* cells;         // kScreenCols x rows
  bool valid = false;  // the cells are what the terminal shows
  bool cursorVisible = false;
  bool cursorBlock = false;  // the shape last set, while visible
  CursorSpot cursor;         // where the terminal's cursor stands
};

// The bytes that bring a terminal showing `shown` to the frame; updates
// `shown`. Pure: no terminal is touched.
std::string RenderFrame(const FrameInput& frame, TerminalShown& shown);

// Renders the machine's text buffer to the terminal when one is shown.
void Present();
// The next Present repaints every cell.
void InvalidateTerminal();

}  // namespace host
