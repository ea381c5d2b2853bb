#include "host/terminal/presenter.h"

#include <signal.h>

#include <cstdio>
#include <string>

#include "host/keyboard/bios_keyboard.h"
#include "host/session.h"
#include "host/terminal/terminal.h"

namespace host {
namespace {

// PC colour order (blue = 1, red = 4) to ANSI order (red = 1, blue = 4).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr char kBeginSync[] = "\x1b[?2026h";
constexpr char kEndSync[] = "\x1b[?2026l";

const TerminalOutput kDefaultOutput{};

// What the terminal's pen is set to while a frame is written.
struct Pen {
  int fg = -1, bg = -1, blink = -1, bold = -1;  // colour
  int mono = -1;                                // monochrome: the whole attribute
  bool lineDrawing = false;                     // in the line-drawing set
};

void AppendNumber(std::string& out, int n) {
  char buf[12];
  int len = std::snprintf(buf, sizeof buf, "%d", n);
  out.append(buf, static_cast<size_t>(len));
}

void MoveTo(std::string& out, int col, int row) {
  out += "\x1b[";
  AppendNumber(out, row + 1);
  out += ';';
  AppendNumber(out, col + 1);
  out += 'H';
}

// The parameters that set a foreground (base 30) or background (base 40)
// colour at the terminal's depth.
void AppendColour(std::string& out, int colour, int base, ColourDepth depth) {
  if (depth == ColourDepth::kTrue) {
    const Rgb& c = kVgaPalette[colour];
    AppendNumber(out, base + 8);
    out += ";2;";
    AppendNumber(out, c.r);
    out += ';';
    AppendNumber(out, c.g);
    out += ';';
    AppendNumber(out, c.b);
    return;
  }
  bool bright = colour >= 8 && depth == ColourDepth::k16;
  AppendNumber(out, (bright ? base + 60 : base) + kAnsi[colour & 7]);
}

// Colour attributes: only what changed since the last cell. With eight
// colours a bright foreground is bold and a bright background its base.
void SetColourPen(std::string& out, Pen& pen, uint8_t attr, bool blinkAsBright, ColourDepth depth) {
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  int blink = (attr & 0x80) != 0;
  if (blinkAsBright && blink) {
    bg += depth == ColourDepth::k8 ? 0 : 8;
    blink = 0;
  }
  int bold = depth == ColourDepth::k8 && fg >= 8;
  if (fg == pen.fg && bg == pen.bg && blink == pen.blink && bold == pen.bold) return;
  out += "\x1b[";
  bool first = true;
  if (pen.fg < 0) {  // the pen is unknown: start from the terminal's default
    out += '0';
    first = false;
    pen.blink = 0;
    pen.bold = 0;
  }
  auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  if (fg != pen.fg) {
    separate();
    AppendColour(out, fg, 30, depth);
  }
  if (bold != pen.bold) {
    separate();
    AppendNumber(out, bold ? 1 : 22);
  }
  if (bg != pen.bg) {
    separate();
    AppendColour(out, bg, 40, depth);
  }
  if (blink != pen.blink) {
    separate();
    AppendNumber(out, blink ? 5 : 25);
  }
  out += 'm';
  pen.fg = fg;
  pen.bg = bg;
  pen.blink = blink;
  pen.bold = bold;
}

// Monochrome, as a monochrome adapter sets apart what the colour screen
// does: cells on a lit background (bars, fields, title and key lines) in
// reverse video, bright foregrounds bold, dark grey (shadows) faint, the
// adapter's underline (blue on black), and a foreground equal to its
// background hidden.
void SetMonoPen(std::string& out, Pen& pen, uint8_t attr) {
  if (pen.mono == attr) return;
  pen.mono = attr;
  int fg = attr & 15, bg = (attr >> 4) & 7;
  bool reverse = bg != 0 && bg != 1;
  out += "\x1b[0";
  if (fg == 8 && !reverse) {
    out += ";2";
  } else if (fg & 8) {
    out += ";1";
  }
  if (fg == 1 && bg == 0) out += ";4";
  if (reverse) out += ";7";
  if (attr & 0x80) out += ";5";
  if (fg == bg) out += ";8";
  out += 'm';
}

void SetPen(std::string& out, Pen& pen, uint8_t attr, const FrameInput& f) {
  ColourDepth depth = f.output->colours;
  if (f.mono || depth == ColourDepth::kMono) {
    SetMonoPen(out, pen, attr);
  } else {
    SetColourPen(out, pen, attr, f.blinkAsBright, depth);
  }
}

void AppendGlyph(std::string& out, Pen& pen, uint8_t ch, const FrameInput& f) {
  if (f.output->glyphs == nullptr) {
    out += Cp437ToUtf8(ch);
    return;
  }
  const Glyph& g = f.output->glyphs[ch];
  if (g.lineDrawing != pen.lineDrawing) {
    out += g.lineDrawing ? f.output->startLineDrawing : f.output->endLineDrawing;
    pen.lineDrawing = g.lineDrawing;
  }
  out.append(g.bytes, g.length);
}

// The pointer is drawn as the mouse driver does in text mode: the
// character stays, the attribute is inverted.
Cell VisibleCell(const FrameInput& f, int col, int row) {
  Cell cell = f.text[row * kScreenCols + col];
  if (col == f.pointerCol && row == f.pointerRow) cell.attr ^= 0x77;
  return cell;
}

bool HasSurround(const FrameInput& f) { return f.termCols > kScreenCols || f.termRows > f.rows; }

void FillBlanks(std::string& out, int col, int row, int count) {
  if (count <= 0) return;
  MoveTo(out, col, row);
  out.append(static_cast<size_t>(count), ' ');
}

// Around a screen smaller than the terminal: the border colour, as a PC's
// overscan shows it.
void PaintSurround(std::string& out, Pen& pen, const FrameInput& f, const ScreenView& view) {
  out += "\x1b[0m";
  pen = Pen{};
  bool mono = f.mono || f.output->colours == ColourDepth::kMono;
  if (!mono) {
    out += "\x1b[";
    AppendColour(out, f.border & 15, 40, f.output->colours);
    out += 'm';
  }
  out += "\x1b[2J";
  if (!mono && !f.output->eraseInColour) {
    int top = std::max(view.row, 0), bottom = view.row + f.rows;
    for (int row = 0; row < f.termRows; ++row) {
      if (row < top || row >= bottom) {
        FillBlanks(out, 0, row, f.termCols);
      } else {
        FillBlanks(out, 0, row, view.col);
        FillBlanks(out, view.col + kScreenCols, row, f.termCols - view.col - kScreenCols);
      }
    }
  }
  out += "\x1b[0m";
}

void ShowTooSmall(std::string& out, const FrameInput& f) {
  char notice[128];
  int len = std::snprintf(notice, sizeof notice,
                          "TAMBRIL needs a terminal of %d x %d or larger; %s quits", kScreenCols,
                          f.rows - 1, f.quitKey ? f.quitKey : "F3");
  out += "\x1b[0m\x1b[2J\x1b[H";
  out.append(notice, static_cast<size_t>(std::min(len, std::max(f.termCols, 1))));
}

void PlaceTerminalCursor(std::string& out, const FrameInput& f, const ScreenView& view) {
  int row = f.cursorRow + view.row;
  if (f.cursorHidden || f.cursorRow >= f.rows || f.cursorCol >= kScreenCols || row < 0) {
    out += f.output->hideCursor;
    return;
  }
  MoveTo(out, f.cursorCol + view.col, row);
  if (f.output->cursorShapes) out += f.cursorBlock ? "\x1b[1 q" : "\x1b[3 q";
  out += f.output->showCursor;
}

}  // namespace

ScreenView ViewOf(int termCols, int termRows, int rows) {
  ScreenView view;
  if (termCols < kScreenCols || termRows < rows - 1) {
    view.fits = false;
    return view;
  }
  view.col = (termCols - kScreenCols) / 2;
  view.row = termRows >= rows ? (termRows - rows) / 2 : -1;
  return view;
}

std::string RenderFrame(const FrameInput& input, Cell* shown, bool& shownValid) {
  FrameInput f = input;
  if (f.output == nullptr) f.output = &kDefaultOutput;
  std::string out;
  ScreenView view = ViewOf(f.termCols, f.termRows, f.rows);
  if (!view.fits) {
    ShowTooSmall(out, f);
    shownValid = false;
    return out;
  }
  Pen pen;
  std::string cells;
  bool repaint = !shownValid;
  if (repaint) {
    cells += "\x1b[0m";
    if (HasSurround(f)) PaintSurround(cells, pen, f, view);
  }
  int penCol = -1, penRow = -1;  // where the terminal's cursor stands
  for (int row = std::max(0, -view.row); row < f.rows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      Cell cell = VisibleCell(f, col, row);
      Cell& old = shown[row * kScreenCols + col];
      if (!repaint && cell == old) continue;
      if (penRow != row || penCol != col) MoveTo(cells, col + view.col, row + view.row);
      SetPen(cells, pen, cell.attr, f);
      AppendGlyph(cells, pen, cell.ch, f);
      old = cell;
      penCol = col + 1;
      penRow = row;
    }
  }
  if (pen.lineDrawing) cells += f.output->endLineDrawing;
  shownValid = true;
  if (cells.empty()) return out;
  if (f.output->syncOutput) out += kBeginSync;
  out += f.output->hideCursor;
  out += cells;
  PlaceTerminalCursor(out, f, view);
  if (f.output->syncOutput) out += kEndSync;
  return out;
}

const TerminalOutput& CurrentOutput() {
  static const TerminalOutput output = [] {
    const TerminalCaps& caps = Caps();
    const Charset& charset = TerminalCharset();
    TerminalOutput o;
    o.colours = caps.colours;
    o.syncOutput = caps.syncOutput;
    o.cursorShapes = caps.cursorShapes;
    o.eraseInColour = caps.eraseInColour;
    o.glyphs = charset.utf8 ? nullptr : charset.glyphs;
    o.startLineDrawing = caps.startLineDrawing;
    o.endLineDrawing = caps.endLineDrawing;
    o.hideCursor = caps.hideCursor;
    o.showCursor = caps.showCursor;
    return o;
  }();
  return output;
}

void InvalidateTerminal() { Machine().shownValid = 0; }

void Present() {
  MachineSegment& m = Machine();
  if (Headless()) return;
  if (!InForeground()) {
    m.shownValid = 0;  // whatever the terminal shows now is not ours
    return;
  }
  if (TakeContinued()) {
    // Back from a stop: whatever the shell did to the terminal meanwhile,
    // its modes are set again and every cell is drawn.
    m.terminalRaw = 0;
    m.onDosScreen = 1;
    m.shownValid = 0;
  }
  if (m.holdDosScreen) {
    ShowDosScreenRaw();
    return;
  }
  EnterTextScreen();
  UpdateTerminalSize();
  FrameInput f{};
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
  bool pointer = m.mouseVisible && m.mouseSeen;
  f.pointerCol = pointer ? m.mouseCol : -1;
  f.pointerRow = pointer ? m.mouseRow : -1;
  f.quitKey = QuitKeyName();
  f.output = &CurrentOutput();
  // A terminal too small for the text mode shows its notice once per size.
  static int noticeCols = -1, noticeRows = -1;
  bool tooSmall = !ViewOf(f.termCols, f.termRows, f.rows).fits;
  if (tooSmall && noticeCols == f.termCols && noticeRows == f.termRows && !m.shownValid) return;
  noticeCols = tooSmall ? f.termCols : -1;
  noticeRows = tooSmall ? f.termRows : -1;
  bool valid = m.shownValid != 0;
  std::string out = RenderFrame(f, m.shown, valid);
  // The cursor alone may have moved.
  uint8_t shape = static_cast<uint8_t>(f.cursorBlock);
  bool cursorMoved = !f.cursorHidden != static_cast<bool>(m.shownCursorVisible) ||
                     m.shownCursorCol != f.cursorCol || m.shownCursorRow != f.cursorRow ||
                     m.shownCursorShape != shape;
  if (out.empty() && cursorMoved && valid)
    PlaceTerminalCursor(out, f, ViewOf(f.termCols, f.termRows, f.rows));
  m.shownValid = valid;
  m.shownCursorVisible = !f.cursorHidden;
  m.shownCursorCol = static_cast<uint8_t>(f.cursorCol);
  m.shownCursorRow = static_cast<uint8_t>(f.cursorRow);
  m.shownCursorShape = shape;
  if (out.empty()) return;
  // A stop in the middle of a frame would finish it on the user's screen.
  sigset_t stop, old;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &old);
  TerminalWrite(out.data(), out.size());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace host
