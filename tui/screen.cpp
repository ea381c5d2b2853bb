/*
 * Draws text, boxes and lines into the cells of whatever target CurrentTarget gives at the time of
 * the call. TargetCell turns a position counted from 1 into a cell pointer, or null outside the
 * target, in which case nothing is written. FastWrite sets characters and attributes together,
 * WriteChars only characters and PaintCells only attributes; the boxes, lines and centred texts
 * are built on FastWrite and PutChar. Border, sound and video mode go to the host instead.
 */
#include "tui/screen.h"

#include <algorithm>

#include "host/machine.h"
#include "host/speaker.h"
#include "tui/target.h"

namespace tui {

VideoState video;

namespace {

std::string_view Cut(std::string_view text) {
  return text.substr(0, std::min(text.size(), kMaxText));
}

struct Frame {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// Styles 1 to 4 are code page 437 line characters. From 5 on, the low byte of the style is itself
// the character for all six parts: 42 gives a frame of asterisks.
Frame FrameOf(uint16_t style) {
  switch (style) {
    case 0:
      return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1:
      return {218, 191, 192, 217, 196, 179};
    case 2:
      return {201, 187, 200, 188, 205, 186};
    case 3:
      return {214, 183, 211, 189, 196, 186};
    case 4:
      return {213, 184, 212, 190, 205, 179};
    default: {
      uint8_t ch = static_cast<uint8_t>(style & 0xFF);
      return {ch, ch, ch, ch, ch, ch};
    }
  }
}

// Style 3 has single horizontals with double verticals and style 4 the reverse, as in FrameOf, so
// the two swap groups between this switch and VertChar's.
uint8_t HorizChar(uint8_t style) {
  switch (style) {
    case 0:
      return ' ';
    case 1:
    case 6:
    case 8:
    case 3:
      return 196;
    case 2:
    case 7:
    case 9:
    case 4:
      return 205;
    default:
      return style;  // 5 and 10 to 255: the character itself
  }
}

uint8_t VertChar(uint8_t style) {
  switch (style) {
    case 0:
      return ' ';
    case 1:
    case 6:
    case 8:
    case 4:
      return 179;
    case 2:
    case 7:
    case 9:
    case 3:
      return 186;
    case 5:
      return 176;
    default:
      return style;
  }
}

void PutChar(int col, int row, uint8_t attr, uint8_t ch) {
  if (host::Cell* c = TargetCell(CurrentTarget(), col, row)) *c = {ch, attr};
}

}  // namespace

// Column 80 of row 25 is index 24 * 80 + 79 = 1999, the last cell of 25 rows. Column 81 of row 1
// is index 80, the first cell of row 2; only the end of the target is a limit.
host::Cell* TargetCell(WriteTarget t, int col, int row) {
  long index = static_cast<long>(row - 1) * host::kScreenCols + (col - 1);
  if (col < 1 || row < 1 || index >= static_cast<long>(t.rows) * host::kScreenCols) return nullptr;
  return &t.cells[index];
}

// 15 on 4 gives 15 + 64 = 79. fg must stay within 0 to 15, or it spills into the background bits.
uint8_t MakeAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>(fg + 16 * bg); }

// Text runs on past column 80 into the next row, as in the text buffer.
void FastWrite(int col, int row, uint8_t attr, std::string_view text) {
  WriteTarget t = CurrentTarget();
  host::Cell* first = TargetCell(t, col, row);
  if (!first) return;
  host::Cell* end = t.cells + t.rows * host::kScreenCols;
  for (char ch : Cut(text)) {
    // Text that reaches the last cell of the target is cut there.
    if (first == end) break;
    *first++ = {static_cast<uint8_t>(ch), attr};
  }
}

void WriteChars(int col, int row, std::string_view text) {
  WriteTarget t = CurrentTarget();
  host::Cell* first = TargetCell(t, col, row);
  if (!first) return;
  host::Cell* end = t.cells + t.rows * host::kScreenCols;
  for (char ch : Cut(text)) {
    if (first == end) break;
    (first++)->ch = static_cast<uint8_t>(ch);
  }
}

void PaintCells(int col, int row, uint8_t attr, int count) {
  WriteTarget t = CurrentTarget();
  host::Cell* first = TargetCell(t, col, row);
  if (!first) return;
  host::Cell* end = t.cells + t.rows * host::kScreenCols;
  for (int i = 0; i < count && first != end; ++i) (first++)->attr = attr;
}

// x2 must not pass column 80: PaintCells would go on into the next row.
void PaintAttr(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg) {
  for (int row = y1; row <= y2; ++row) PaintCells(x1, row, MakeAttr(fg, bg), x2 - x1 + 1);
}

std::string RepeatChar(int count, char ch) {
  if (count <= 0) return {};
  // Over 80 the result is one character, not 80; ClearArea makes its own blanks for that case.
  if (count > static_cast<int>(kMaxText)) return std::string(1, ch);
  return std::string(static_cast<size_t>(count), ch);
}

void ClearArea(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg) {
  // Clipped here because FastWrite would carry the blanks into the next row.
  x2 = std::min(x2, host::kScreenCols);
  if (x2 < x1) return;
  std::string blanks = RepeatChar(x2 - x1 + 1, ' ');
  if (x2 - x1 + 1 > static_cast<int>(kMaxText)) blanks = std::string(kMaxText, ' ');
  for (int row = y1; row <= y2; ++row) FastWrite(x1, row, MakeAttr(fg, bg), blanks);
}

void DrawBox(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint16_t style) {
  Frame f = FrameOf(style);
  uint8_t attr = MakeAttr(fg, bg);
  // Only the cells between the corners: columns 1 to 10 need 8. Adjacent corners need none and get
  // an empty text.
  std::string horizontal = RepeatChar(x2 - x1 - 1, static_cast<char>(f.horizontal));
  PutChar(x1, y1, attr, f.topLeft);
  FastWrite(x1 + 1, y1, attr, horizontal);
  PutChar(x2, y1, attr, f.topRight);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    PutChar(x1, row, attr, f.vertical);
    PutChar(x2, row, attr, f.vertical);
  }
  PutChar(x1, y2, attr, f.bottomLeft);
  FastWrite(x1 + 1, y2, attr, horizontal);
  PutChar(x2, y2, attr, f.bottomRight);
}

void FillBox(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint16_t style) {
  DrawBox(x1, y1, x2, y2, fg, bg, style);
  ClearArea(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fg, bg);
}

void HorizLine(int x1, int x2, int row, uint8_t fg, uint8_t bg, uint8_t style) {
  int count = (x2 > x1 ? x2 - x1 : x1 - x2) + 1;
  FastWrite(x1, row, MakeAttr(fg, bg), RepeatChar(count, static_cast<char>(HorizChar(style))));
}

void VertLine(int col, int y1, int y2, uint8_t fg, uint8_t bg, uint8_t style) {
  uint8_t attr = MakeAttr(fg, bg);
  uint8_t ch = VertChar(style);
  // The ends may come in either order.
  for (int row = std::min(y1, y2); row <= std::max(y1, y2); ++row) PutChar(col, row, attr, ch);
}

void WriteAt(int col, int row, uint8_t fg, uint8_t bg, std::string_view text) {
  FastWrite(col, row, MakeAttr(fg, bg), text);
}

void WriteCentered(int row, uint8_t fg, uint8_t bg, std::string_view text) {
  int length = static_cast<int>(Cut(text).size());
  // Texts of 79 and 80 characters would start at column 1 or 0: keep them on
  // the screen from column 1.
  WriteAt(std::max(1, 40 - length / 2), row, fg, bg, text);
}

void WriteCenteredIn(int x1, int x2, int row, uint8_t fg, uint8_t bg, std::string_view text) {
  int width = x2 - x1 + 1;
  int length = static_cast<int>(Cut(text).size());
  // A text of 14 in columns 28 to 52 starts at 28 + (25 - 14) / 2 = 33. One as wide as the span or
  // wider starts at x1 and may run past x2.
  WriteAt(length < width ? x1 + (width - length) / 2 : x1, row, fg, bg, text);
}

void SetBorder(uint8_t colour) { host::Machine().border = colour & 15; }

void Beep(int count, int freq, int ms) {
  for (int i = 0; i < count; ++i) {
    host::SpeakerTone(freq, ms);
    // The pause follows the last tone too, which keeps successive calls apart.
    host::SpeakerPause(200);
  }
}

// Every adapter the host gives is a VGA.
bool IsEgaVga() { return true; }

void DetectVideo() {
  bool mono = host::Machine().videoMode == host::kModeMono;
  video.isColour = !mono;
  video.egaVga = IsEgaVga();
  // Comes out false in either mode as long as IsEgaVga gives true.
  video.avoidSnow = !mono && !video.egaVga;
}

// Outside the target this reads as a blank, and TargetAttr as 0, so callers need no range check.
uint8_t TargetChar(int col, int row) {
  host::Cell* c = TargetCell(CurrentTarget(), col, row);
  return c ? c->ch : ' ';
}

uint8_t TargetAttr(int col, int row) {
  host::Cell* c = TargetCell(CurrentTarget(), col, row);
  return c ? c->attr : 0;
}

}  // namespace tui
