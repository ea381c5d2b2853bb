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

// A frame this short reaches the terminal in one read and is drawn whole:
// a synchronized update, and hiding the cursor while drawing, would only
// add to it.
constexpr size_t kOneRead = 256;

// What the terminal's pen is set to while a frame is written.
struct Pen {
  bool known = false;                           // colour: set since the last reset
  int fg = -1, bg = -1, blink = -1, bold = -1;  // colour; -1: the terminal's default
  int mono = -1;                                // monochrome: the whole attribute
  bool lineDrawing = false;                     // in the line-drawing set
};

void AppendNumber(std::string& out, int n) {
  char buf[12];
  int len = std::snprintf(buf, sizeof buf, "%d", n);
  out.append(buf, static_cast<size_t>(len));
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
  if (pen.known && fg == pen.fg && bg == pen.bg && blink == pen.blink && bold == pen.bold) return;
  out += "\x1b[";
  bool first = true;
  if (!pen.known) {  // start from the terminal's default
    out += '0';
    first = false;
    pen = Pen{true, -1, -1, 0, 0, -1, pen.lineDrawing};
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

bool Monochrome(const FrameInput& f) { return f.mono || f.output->colours == ColourDepth::kMono; }

void SetPen(std::string& out, Pen& pen, uint8_t attr, const FrameInput& f) {
  if (Monochrome(f)) {
    SetMonoPen(out, pen, attr);
  } else {
    SetColourPen(out, pen, attr, f.blinkAsBright, f.output->colours);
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

// Whether the terminal repeats the character: only a plain ASCII one, which
// every terminal with REP keeps as the character to repeat.
bool Repeatable(uint8_t ch, const FrameInput& f) {
  if (!f.output->motions.repeat || ch < 0x20 || ch > 0x7E) return false;
  if (f.output->glyphs == nullptr) return true;
  const Glyph& g = f.output->glyphs[ch];
  return !g.lineDrawing && g.length == 1 && g.bytes[0] == static_cast<char>(ch);
}

// The pointer is drawn as the mouse driver does in text mode: the
// character stays, the attribute is inverted.
Cell VisibleCell(const FrameInput& f, int col, int row) {
  Cell cell = f.text[row * kScreenCols + col];
  if (col == f.pointerCol && row == f.pointerRow) cell.attr ^= 0x77;
  return cell;
}

bool HasSurround(const FrameInput& f) { return f.termCols > kScreenCols || f.termRows > f.rows; }

// Writes a frame's cells: the cursor and the pen as they stand between
// writes, so that each write takes the shortest motion and colour change.
class CellWriter {
 public:
  CellWriter(std::string& out, const FrameInput& f, const ScreenView& view, CursorSpot at, Pen pen)
      : out_(out), f_(f), view_(view), at_(at), pen_(pen) {}

  CursorSpot At() const { return at_; }
  const Pen& PenNow() const { return pen_; }

  // The motion to the screen's cell.
  std::string Motion(int col, int row) const {
    return ShortestMove(f_.output->motions, at_, col + view_.col, row + view_.row);
  }
  void MoveTo(int col, int row) {
    out_ += Motion(col, row);
    at_ = {col + view_.col, row + view_.row};
  }

  // Writes the screen's cells [from, to) of `row` where the cursor stands.
  void Write(int row, int from, int to) {
    WriteInto(out_, pen_, row, from, to);
    at_.col += to - from;
    if (at_.col >= f_.termCols) at_.col = -1;  // at the last column: the terminal decides
  }

  // The bytes Write would send; `pen` as it would leave it.
  std::string Trial(Pen& pen, int row, int from, int to) const {
    std::string bytes;
    WriteInto(bytes, pen, row, from, to);
    return bytes;
  }

 private:
  // A run of one plain character goes as the character and a repeat.
  void WriteInto(std::string& out, Pen& pen, int row, int from, int to) const {
    for (int col = from; col < to;) {
      Cell cell = VisibleCell(f_, col, row);
      SetPen(out, pen, cell.attr, f_);
      AppendGlyph(out, pen, cell.ch, f_);
      int same = 0;
      if (Repeatable(cell.ch, f_))
        while (col + 1 + same < to && VisibleCell(f_, col + 1 + same, row) == cell) ++same;
      if (same >= 5) {  // CSI n b is shorter than five characters and more
        out += "\x1b[";
        AppendNumber(out, same);
        out += 'b';
      }
      col += same >= 5 ? 1 + same : 1;
    }
  }

  std::string& out_;
  const FrameInput& f_;
  const ScreenView& view_;
  CursorSpot at_;
  Pen pen_;
};

void FillBlanks(std::string& out, int col, int row, int count) {
  if (count <= 0) return;
  out += ShortestMove({}, {}, col, row);
  out.append(static_cast<size_t>(count), ' ');
}

// Around a screen smaller than the terminal: the border colour, as a PC's
// overscan shows it.
void PaintSurround(std::string& out, const FrameInput& f, const ScreenView& view) {
  out += "\x1b[0m";
  bool mono = Monochrome(f);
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

// One row's changed cells. Between two changes the unchanged cells are
// written again where that is shorter than moving over them.
void WriteRow(CellWriter& w, const FrameInput& f, Cell* shown, bool repaint, int row) {
  auto changed = [&](int col) {
    return repaint || VisibleCell(f, col, row) != shown[row * kScreenCols + col];
  };
  int col = 0;
  while (col < kScreenCols && !changed(col)) ++col;
  if (col == kScreenCols) return;
  w.MoveTo(col, row);
  for (;;) {
    int end = col;
    while (end < kScreenCols && changed(end)) ++end;
    w.Write(row, col, end);
    int next = end;
    while (next < kScreenCols && !changed(next)) ++next;
    if (next == kScreenCols) break;
    uint8_t attr = VisibleCell(f, next, row).attr;
    Pen across = w.PenNow(), over = w.PenNow();
    std::string rewrite = w.Trial(across, row, end, next);
    SetPen(rewrite, across, attr, f);
    std::string jump = w.Motion(next, row);
    SetPen(jump, over, attr, f);
    if (rewrite.size() < jump.size()) {
      w.Write(row, end, next);
    } else {
      w.MoveTo(next, row);
    }
    col = next;
  }
  for (int c = 0; c < kScreenCols; ++c) shown[row * kScreenCols + c] = VisibleCell(f, c, row);
}

// The cursor as the frame has it: placed and shaped, or hidden.
void PlaceCursor(std::string& out, const FrameInput& f, const ScreenView& view,
                 TerminalShown& shown) {
  int row = f.cursorRow + view.row;
  bool visible = !f.cursorHidden && f.cursorRow < f.rows && f.cursorCol < kScreenCols && row >= 0;
  if (!visible) {
    if (shown.cursorVisible) out += f.output->hideCursor;
    shown.cursorVisible = false;
    return;
  }
  int col = f.cursorCol + view.col;
  out += ShortestMove(f.output->motions, shown.cursor, col, row);
  shown.cursor = {col, row};
  bool reshape = !shown.cursorVisible || shown.cursorBlock != f.cursorBlock;
  if (f.output->cursorShapes && reshape) out += f.cursorBlock ? "\x1b[1 q" : "\x1b[3 q";
  if (!shown.cursorVisible) out += f.output->showCursor;
  shown.cursorVisible = true;
  shown.cursorBlock = f.cursorBlock;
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

std::string RenderFrame(const FrameInput& input, TerminalShown& shown) {
  FrameInput f = input;
  if (f.output == nullptr) f.output = &kDefaultOutput;
  std::string out;
  ScreenView view = ViewOf(f.termCols, f.termRows, f.rows);
  if (!view.fits) {
    ShowTooSmall(out, f);
    shown.valid = false;
    shown.cursor = {};
    return out;
  }
  bool repaint = !shown.valid;
  std::string cells;
  Pen pen;
  if (repaint) {
    shown.cursorVisible = true;  // whatever it is, it is hidden while the screen is drawn
    cells += "\x1b[0m";
    if (f.output->motions.margins) cells += "\x1b[r";  // line feeds move, never scroll
    if (HasSurround(f)) PaintSurround(cells, f, view);
    pen = Pen{true, -1, -1, 0, 0, -1, false};
    shown.cursor = {};
  }
  CellWriter writer(cells, f, view, shown.cursor, pen);
  for (int row = std::max(0, -view.row); row < f.rows; ++row)
    WriteRow(writer, f, shown.cells, repaint, row);
  if (writer.PenNow().lineDrawing) cells += f.output->endLineDrawing;
  shown.cursor = writer.At();
  shown.valid = true;
  // A long frame goes inside a synchronized update, with the cursor hidden
  // while it is drawn for a terminal that shows it as it comes.
  bool whole = repaint || cells.size() > kOneRead;
  std::string hide;
  if (whole && shown.cursorVisible) {
    hide = f.output->hideCursor;
    shown.cursorVisible = false;
  }
  std::string cursor;
  PlaceCursor(cursor, f, view, shown);
  if (cells.empty() && cursor.empty()) return out;
  if (whole && f.output->syncOutput) out += kBeginSync;
  out += hide;
  out += cells;
  out += cursor;
  if (whole && f.output->syncOutput) out += kEndSync;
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
    o.motions = caps.motions;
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
  TerminalShown shown(m.shown);
  shown.valid = m.shownValid != 0;
  shown.cursorVisible = m.shownCursorVisible != 0;
  shown.cursorBlock = m.shownCursorShape != 0;
  shown.cursor = {m.terminalCursorCol, m.terminalCursorRow};
  std::string out = RenderFrame(f, shown);
  m.shownValid = shown.valid;
  m.shownCursorVisible = shown.cursorVisible;
  m.shownCursorShape = shown.cursorBlock;
  m.terminalCursorCol = static_cast<int16_t>(shown.cursor.col);
  m.terminalCursorRow = static_cast<int16_t>(shown.cursor.row);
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
