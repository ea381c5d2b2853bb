/*
 * Turns the session's text buffer into the escape sequences and UTF-8 text that show it on the
 * terminal. Present copies the machine segment's state into a FrameInput; RenderFrame compares
 * that with the shadow of what the terminal shows, writes the cells that differ and brings the
 * shadow up to date. The shadow and its valid flag lie in the shared segment, so one program can
 * carry on from a frame that another drew. While a frame is built, a Pen holds the colours last
 * sent, so a run of equal attributes costs no further codes.
 */
#include "host/presenter.h"

#include <cstdio>
#include <string>

#include "host/terminal.h"

namespace host {
namespace {

// PC colour order (blue = 1, red = 4) to ANSI order (red = 1, blue = 4).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// From here to the closing sequence the terminal holds back its display, so a half-drawn frame is
// not seen.
constexpr char kBeginSync[] = "\x1b[?2026h";
constexpr char kEndSync[] = "\x1b[?2026l";

// What the terminal's pen is set to while a frame is written.
struct Pen {
  int fg = -1, bg = -1, blink = -1;  // colour
  int mono = -1;                     // monochrome: the whole attribute
};

void AppendNumber(std::string& out, int n) {
  // Room for the longest int, -2147483648, and its terminating zero.
  char buf[12];
  int len = std::snprintf(buf, sizeof buf, "%d", n);
  out.append(buf, static_cast<size_t>(len));
}

// Takes a position counted from 0, while the terminal counts from 1 and wants the row first:
// column 79, row 24 becomes 25;80.
void MoveTo(std::string& out, int col, int row) {
  out += "\x1b[";
  AppendNumber(out, row + 1);
  out += ';';
  AppendNumber(out, col + 1);
  out += 'H';
}

int ForegroundCode(int fg) { return fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8]; }
int BackgroundCode(int bg) { return bg < 8 ? 40 + kAnsi[bg] : 100 + kAnsi[bg - 8]; }

// Colour attributes: only what changed since the last cell.
void SetColourPen(std::string& out, Pen& pen, uint8_t attr, bool blinkAsBright) {
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  int blink = (attr & 0x80) != 0;
  // Attribute 0x9E is foreground 14 on background 1 with bit 7 set. With blinkAsBright the
  // background becomes 9 (code 104) and nothing blinks; otherwise codes 44 and 5 are sent.
  if (blinkAsBright && blink) {
    bg += 8;
    blink = 0;
  }
  if (fg == pen.fg && bg == pen.bg && blink == pen.blink) return;
  out += "\x1b[";
  bool first = true;
  if (pen.fg < 0) {  // the pen is unknown: start from the terminal's default
    out += '0';
    first = false;
    pen.blink = 0;
  }
  auto part = [&](int code) {
    if (!first) out += ';';
    AppendNumber(out, code);
    first = false;
  };
  if (fg != pen.fg) part(ForegroundCode(fg));
  if (bg != pen.bg) part(BackgroundCode(bg));
  if (blink != pen.blink) part(blink ? 5 : 25);
  out += 'm';
  pen.fg = fg;
  pen.bg = bg;
  pen.blink = blink;
}

// Monochrome adapter: intensity is bold, foreground 1 on black underline,
// 0x70 reverse, black on black (and its bright and blinking forms) invisible.
void SetMonoPen(std::string& out, Pen& pen, uint8_t attr) {
  if (pen.mono == attr) return;
  pen.mono = attr;
  int fg = attr & 7, bg = (attr >> 4) & 7;
  // Starts from a reset, as bold, underline, reverse and blink would otherwise stay on from the
  // cell before.
  out += "\x1b[0";
  if (fg == 0 && bg == 0) {
    out += ";8m";
    return;
  }
  if (attr & 0x08) out += ";1";
  if (fg == 1 && bg == 0) out += ";4";
  if (bg == 7 && fg == 0) out += ";7";
  if (attr & 0x80) out += ";5";
  out += 'm';
}

void SetPen(std::string& out, Pen& pen, uint8_t attr, const FrameInput& f) {
  if (f.mono) {
    SetMonoPen(out, pen, attr);
  } else {
    SetColourPen(out, pen, attr, f.blinkAsBright);
  }
}

// The pointer is drawn as the mouse driver does in text mode: the
// character stays, the attribute is inverted.
Cell VisibleCell(const FrameInput& f, int col, int row) {
  Cell cell = f.text[row * kScreenCols + col];
  // Flips the three colour bits of both halves and keeps intensity and blink: 0x07 becomes 0x70.
  if (col == f.pointerCol && row == f.pointerRow) cell.attr ^= 0x77;
  return cell;
}

void PaintBorder(std::string& out, Pen& pen, const FrameInput& f) {
  if (f.termCols <= kScreenCols && f.termRows <= f.rows) return;
  out += "\x1b[0m";
  // The reset has undone what the pen recorded, so the first cell after the border sets its
  // colours in full.
  pen = Pen{};
  if (!f.mono) {
    out += "\x1b[";
    AppendNumber(out, BackgroundCode(f.border & 15));
    out += 'm';
  }
  if (f.termCols > kScreenCols) {
    for (int row = 0; row < f.rows; ++row) {
      MoveTo(out, kScreenCols, row);
      out += "\x1b[K";
    }
  }
  for (int row = f.rows; row < f.termRows; ++row) {
    MoveTo(out, 0, row);
    out += "\x1b[K";
  }
  out += "\x1b[0m";
}

void ShowTooSmall(std::string& out, const FrameInput& f) {
  char notice[96];
  int len = std::snprintf(notice, sizeof notice, "TAMBRIL needs a terminal of 80 x %d", f.rows);
  out += "\x1b[0m\x1b[2J\x1b[H";
  out.append(notice, static_cast<size_t>(len > f.termCols ? f.termCols : len));
}

void PlaceTerminalCursor(std::string& out, const FrameInput& f) {
  if (f.cursorHidden || f.cursorRow >= f.rows || f.cursorCol >= kScreenCols) {
    out += "\x1b[?25l";
    return;
  }
  MoveTo(out, f.cursorCol, f.cursorRow);
  out += f.cursorBlock ? "\x1b[1 q" : "\x1b[3 q";
  out += "\x1b[?25h";
}

}  // namespace

// The shadow is updated while the bytes are built, not once they are sent, so the caller must send
// the whole result or clear shownValid.
std::string RenderFrame(const FrameInput& f, Cell* shown, bool& shownValid) {
  std::string out;
  if (f.termCols < kScreenCols || f.termRows < f.rows) {
    ShowTooSmall(out, f);
    shownValid = false;
    return out;
  }
  Pen pen;
  std::string cells;
  bool repaint = !shownValid;
  if (repaint) {
    cells += "\x1b[0m";
    PaintBorder(cells, pen, f);
  }
  int penCol = -1, penRow = -1;  // where the terminal's cursor stands
  for (int row = 0; row < f.rows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      Cell cell = VisibleCell(f, col, row);
      Cell& old = shown[row * kScreenCols + col];
      if (!repaint && cell == old) continue;
      // A written cell leaves the cursor one column further, so neighbours need no move. After
      // column 79 the next row gets an explicit move, and line wrapping is not relied on.
      if (penRow != row || penCol != col) MoveTo(cells, col, row);
      SetPen(cells, pen, cell.attr, f);
      cells += Cp437ToUtf8(cell.ch);
      old = cell;
      penCol = col + 1;
      penRow = row;
    }
  }
  shownValid = true;
  if (cells.empty()) return out;
  out += kBeginSync;
  out += "\x1b[?25l";
  out += cells;
  PlaceTerminalCursor(out, f);
  out += kEndSync;
  return out;
}

// The flag is shared, so the repaint falls to whichever program of the session presents next.
void InvalidateTerminal() { Machine().shownValid = 0; }

void Present() {
  MachineSegment& m = Machine();
  if (Headless()) return;
  if (m.holdDosScreen) {
    ShowDosScreenRaw();
    return;
  }
  EnterTextScreen();
  UpdateTerminalSize();
  FrameInput f;
  f.text = m.text;
  f.rows = m.rows;
  f.mono = m.videoMode == kModeMono;
  f.blinkAsBright = m.blinkAsBright;
  f.cursorCol = m.cursorCol;
  f.cursorRow = m.cursorRow;
  f.cursorHidden = (m.cursorTop & 0x20) != 0 || m.cursorTop > m.cursorBottom;
  f.cursorBlock = (m.cursorBottom - (m.cursorTop & 0x1F)) >= 3;
  f.border = m.border;
  f.termCols = m.termCols;
  f.termRows = m.termRows;
  f.pointerCol = m.mouseVisible ? m.mouseCol : -1;
  f.pointerRow = m.mouseVisible ? m.mouseRow : -1;
  // A terminal too small for the text mode shows its notice once per size.
  static int noticeCols = -1, noticeRows = -1;
  bool tooSmall = f.termCols < kScreenCols || f.termRows < f.rows;
  if (tooSmall && noticeCols == f.termCols && noticeRows == f.termRows && !m.shownValid) return;
  // Forgotten once the terminal is large enough, so that shrinking to the same size again brings
  // the notice back.
  noticeCols = tooSmall ? f.termCols : -1;
  noticeRows = tooSmall ? f.termRows : -1;
  bool valid = m.shownValid != 0;
  std::string out = RenderFrame(f, m.shown, valid);
  // The cursor alone may have moved.
  uint8_t shape = static_cast<uint8_t>(f.cursorBlock);
  bool cursorMoved = !f.cursorHidden != static_cast<bool>(m.shownCursorVisible) ||
                     m.shownCursorCol != f.cursorCol || m.shownCursorRow != f.cursorRow ||
                     m.shownCursorShape != shape;
  // RenderFrame places the cursor itself when cells changed; with no cell changed it returns
  // nothing, and the move is sent here.
  if (out.empty() && cursorMoved && valid) PlaceTerminalCursor(out, f);
  m.shownValid = valid;
  m.shownCursorVisible = !f.cursorHidden;
  m.shownCursorCol = static_cast<uint8_t>(f.cursorCol);
  m.shownCursorRow = static_cast<uint8_t>(f.cursorRow);
  m.shownCursorShape = shape;
  if (!out.empty()) TerminalWrite(out.data(), out.size());
}

}  // namespace host
