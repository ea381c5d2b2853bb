/*
 * Keeps copies of text screen cells so that windows can be closed again and whole screens put
 * back. Windows form a stack: opening one saves the cells and cursor under it, closing restores
 * the newest first. Slots hold either a copy of the real screen or a virtual screen; while a
 * virtual one is selected, cursor calls and CurrentTarget use its slot, and opening or closing
 * windows does nothing. StartWindows has to run first, since clipping and saving depend on the row
 * count it records.
 */
#include "tui/window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/colours.h"
#include "host/machine.h"
#include "host/terminal/presenter.h"
#include "host/video.h"
#include "tui/screen.h"
#include "tui/target.h"

namespace tui {

WindowLibState windows;

namespace {

using host::Cell;
using host::kScreenCols;

struct SavedWindow {
  std::vector<Cell> cells;
  int x1, y1, x2, y2;  // the saved rectangle, clipped to the screen
  CursorState cursor;
};

struct Slot {
  CursorState cursor;
  int rows;
  bool dosScreen;
  std::vector<Cell> cells;
};

// Depth is raised before use, so windows fill entries 1 to kMaxWindows and entry 0 stays unused.
SavedWindow windowStack[kMaxWindows + 1];
std::unique_ptr<Slot> slots[kMaxSlot + 1];
int startRows = 25;

host::MachineSegment& M() { return host::Machine(); }

// Null stands for the real screen, given both for number 0 and for a slot that is empty.
Slot* ActiveVirtual() {
  return windows.activeVirtual ? slots[windows.activeVirtual].get() : nullptr;
}

bool ValidSlot(int slot) { return slot >= 0 && slot <= kMaxSlot; }

// Counted afresh after each change, so replacing a filled slot cannot make the number drift.
void CountSlots() {
  windows.slotsInUse = static_cast<int>(std::count_if(std::begin(slots), std::end(slots),
                                                      [](const auto& s) { return s != nullptr; }));
}

// The real screen's cursor as the BIOS keeps it.
CursorState RealCursor() {
  // The machine counts columns and rows from 0, the library from 1.
  host::MachineSegment& m = M();
  return {m.cursorCol + 1, m.cursorRow + 1, m.cursorTop & 0x0F, m.cursorBottom & 0x0F};
}

void SetRealCursorShape(int top, int bottom) {
  host::MachineSegment& m = M();
  if (top == 0 && bottom == 0) {
    m.cursorTop = 0x20;  // CX = 2000h: hidden
    m.cursorBottom = 0;
    return;
  }
  m.cursorTop = static_cast<uint8_t>(top & 0x1F);
  m.cursorBottom = static_cast<uint8_t>(bottom & 0x1F);
}

void RestoreCursor(const CursorState& c) {
  PlaceCursor(c.col, c.row);
  SetCursorShape(c.top, c.bottom);
}

// Cursor shapes are saved masked to 4 bits, so a hidden cursor (2000h) comes
// back as 0, 0: remember hiding explicitly.
CursorState SavedCursor() {
  CursorState c = GetCursor();
  // A virtual screen stores its shape as given, so only the real cursor needs this test.
  if (!ActiveVirtual() && (M().cursorTop & 0x20)) c.top = c.bottom = 0;
  return c;
}

void SetRows(int rows, host::ModeCells cells = host::ModeCells::kKeep) {
  // When the mode change fails, screenRows keeps the old count, which the clipping still depends
  // on.
  if (!host::SetTextMode(rows, cells)) return;
  windows.screenRows = rows;
}

// A visible draw ends the showing of the DOS screen.
void BackToTextScreen() { M().holdDosScreen = 0; }

}  // namespace

// The pointer leads into the slot's own cells, so fetch a new target after a slot is freed or
// created again.
WriteTarget CurrentTarget() {
  if (Slot* v = ActiveVirtual()) return {v->cells.data(), v->rows};
  return {M().text, M().rows};
}

void OpenWindow(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint8_t style) {
  if (ActiveVirtual()) return;
  BackToTextScreen();
  // Styles 5 to 9 are frames 0 to 4 with a shadow: style 7 draws frame 2. At column 1 the shadow
  // is left out but the frame is still mapped.
  bool shadow = style >= 5 && style <= 9 && x1 > 1;
  uint8_t frame = style >= 5 && style <= 9 ? style - 5 : style;
  if (windows.windowDepth < kMaxWindows) {
    // With a shadow, a box at columns 10 to 20, rows 5 to 8 saves columns 9 to 23, rows 5 to 9.
    // That covers the shadow, which takes columns 21 and 22 and row 9.
    int sx1 = shadow ? x1 - 1 : x1, sy1 = y1;
    int sx2 = shadow ? x2 + 3 : x2, sy2 = shadow ? y2 + 1 : y2;
    // The parts of the rectangle off the screen are neither saved nor put back.
    sx1 = std::max(sx1, 1);
    sy1 = std::max(sy1, 1);
    sx2 = std::min(sx2, kScreenCols);
    sy2 = std::min(sy2, windows.screenRows);
    SavedWindow& w = windowStack[++windows.windowDepth];
    w.x1 = sx1, w.y1 = sy1, w.x2 = sx2, w.y2 = sy2;
    w.cursor = SavedCursor();
    w.cells.clear();
    // Row by row, the order CloseWindow reads back with one running index. A rectangle wholly off
    // the screen saves no cells, and the same loops then restore none.
    for (int row = sy1; row <= sy2; ++row)
      for (int col = sx1; col <= sx2; ++col)
        w.cells.push_back(M().text[(row - 1) * kScreenCols + col - 1]);
  }
  FillBox(x1, y1, x2, y2, fg, bg, frame);
  if (!shadow) return;
  uint8_t shadowAttr = MakeAttr(windows.shadowColour, base::kBlack);
  // The shadow stops at the screen's edges rather than running on into the
  // next row, whose cells were not saved.
  int sideWidth = std::clamp(kScreenCols - x2, 0, 2);
  for (int row = y1 + 1; row <= std::min(y2 + 1, windows.screenRows); ++row)
    PaintCells(x2 + 1, row, shadowAttr, sideWidth);
  // For columns 10 to 20 the bottom shadow starts at 12 and ends at 21, 10 cells.
  if (y2 + 1 <= windows.screenRows)
    PaintCells(x1 + 2, y2 + 1, shadowAttr, std::min(x2 + 1, kScreenCols) - (x1 + 2) + 1);
}

void CloseWindow() {
  if (ActiveVirtual() || windows.windowDepth == 0) return;
  BackToTextScreen();
  SavedWindow& w = windowStack[windows.windowDepth--];
  size_t i = 0;
  for (int row = w.y1; row <= w.y2; ++row)
    for (int col = w.x1; col <= w.x2; ++col)
      M().text[(row - 1) * kScreenCols + col - 1] = w.cells[i++];
  w.cells.clear();
  RestoreCursor(w.cursor);
}

void SaveScreen(int slot) {
  if (!ValidSlot(slot)) return;
  // A slot of the same height is reused and overwritten; one of another height is replaced.
  if (slots[slot] && slots[slot]->rows != windows.screenRows) slots[slot].reset();
  if (!slots[slot]) slots[slot] = std::make_unique<Slot>();
  Slot& s = *slots[slot];
  s.rows = windows.screenRows;
  s.cursor = SavedCursor();
  s.dosScreen = M().onDosScreen != 0;
  s.cells.assign(M().text, M().text + s.rows * kScreenCols);
  CountSlots();
}

void RestoreScreen(int slot) {
  if (!ValidSlot(slot) || !slots[slot]) return;
  Slot& s = *slots[slot];
  // Only cells, cursor and the DOS screen flag come back; the mode's row count is left alone.
  int rows = std::min(s.rows, host::kMaxRows);
  std::copy(s.cells.begin(), s.cells.begin() + rows * kScreenCols, M().text);
  // Showing the copy of the DOS screen shows the terminal's main screen itself,
  // which holds what the last command left, until the next draw.
  M().holdDosScreen = s.dosScreen ? 1 : 0;
  RestoreCursor(s.cursor);
}

void FreeScreen(int slot) {
  if (!ValidSlot(slot)) return;
  // If the number stayed, a later save into this slot would make it the active virtual screen
  // again.
  if (windows.activeVirtual == slot) windows.activeVirtual = 0;
  slots[slot].reset();
  CountSlots();
}

// Replaces whatever the slot held but does not select it. The cells end up as yellow on black
// blanks, because ClearVirtual overwrites the first fill.
void CreateVirtual(int slot, int rows) {
  if (!ValidSlot(slot) || rows < 1 || rows > host::kMaxRows) return;
  auto s = std::make_unique<Slot>();
  s->rows = rows;
  s->dosScreen = false;
  s->cursor = {1, 1, video.isColour ? 6 : 12, video.isColour ? 7 : 13};
  s->cells.assign(static_cast<size_t>(rows) * kScreenCols,
                  Cell{' ', MakeAttr(base::kLightGrey, base::kBlack)});
  if (windows.activeVirtual == slot) windows.activeVirtual = 0;
  slots[slot] = std::move(s);
  CountSlots();
  ClearVirtual(slot);
}

void ClearVirtual(int slot) {
  if (!ValidSlot(slot) || !slots[slot]) return;
  std::fill(slots[slot]->cells.begin(), slots[slot]->cells.end(),
            Cell{' ', MakeAttr(base::kYellow, base::kBlack)});
}

void SelectVirtual(int slot) {
  if (!ValidSlot(slot) || !slots[slot]) return;
  windows.activeVirtual = slot;  // slot 0 is the real screen
}

void SelectRealScreen() { windows.activeVirtual = 0; }

bool SlotInUse(int slot) { return ValidSlot(slot) && slots[slot] != nullptr; }

bool SlotIsDosScreen(int slot) { return SlotInUse(slot) && slots[slot]->dosScreen; }

// Reads the real screen even while a virtual one is selected; positions outside it read as blanks,
// so RowText pads with spaces there.
uint8_t CharAt(int col, int row) {
  if (col < 1 || col > kScreenCols || row < 1 || row > windows.screenRows) return ' ';
  return M().text[(row - 1) * kScreenCols + col - 1].ch;
}

std::string RowText(int x1, int x2, int row) {
  std::string text;
  for (int col = x1; col <= x2 && text.size() < kMaxText; ++col)
    text += static_cast<char>(CharAt(col, row));
  return text;
}

CursorState GetCursor() {
  if (Slot* v = ActiveVirtual()) return v->cursor;
  return RealCursor();
}

void PlaceCursor(int col, int row) {
  if (Slot* v = ActiveVirtual()) {
    v->cursor.col = col;
    v->cursor.row = row;
    return;
  }
  // Clamped so that the value less one fits a byte: 300 is stored as 255, and 0 as 0.
  M().cursorCol = static_cast<uint8_t>(std::clamp(col, 1, 256) - 1);
  M().cursorRow = static_cast<uint8_t>(std::clamp(row, 1, 256) - 1);
}

void SetCursorShape(int top, int bottom) {
  if (Slot* v = ActiveVirtual()) {
    v->cursor.top = top;
    v->cursor.bottom = bottom;
    return;
  }
  SetRealCursorShape(top, bottom);
}

void CursorOn() {
  if (video.isColour) {
    SetCursorShape(6, 7);
  } else {
    SetCursorShape(12, 13);
  }
}

void CursorOff() { SetCursorShape(0, 0); }

// Everything is read into a buffer before anything is written, so source and destination may
// overlap, as they do in ScrollRect. Cells outside the target read as blanks and are skipped when
// writing.
void CopyRect(int x1, int y1, int x2, int y2, int tx, int ty) {
  if (x2 < x1 || y2 < y1) return;
  WriteTarget t = CurrentTarget();
  std::vector<Cell> buffer;
  for (int row = y1; row <= y2; ++row)
    for (int col = x1; col <= x2; ++col) {
      Cell* c = TargetCell(t, col, row);
      buffer.push_back(c ? *c : Cell{' ', 7});
    }
  size_t i = 0;
  for (int row = ty; row <= ty + (y2 - y1); ++row)
    for (int col = tx; col <= tx + (x2 - x1); ++col, ++i)
      if (Cell* c = TargetCell(t, col, row)) *c = buffer[i];
}

// Moves the contents by one cell: 0 up, 1 down, 2 left, 3 right. Scrolling rows 5 to 8 up copies 6
// to 8 onto 5 to 7 and blanks row 8, whose colours stay. With a single row CopyRect returns at
// once and only the blanking happens.
void ScrollRect(int dir, int x1, int y1, int x2, int y2) {
  WriteTarget t = CurrentTarget();
  auto blankRow = [&](int row) {
    for (int col = x1; col <= x2; ++col)
      if (Cell* c = TargetCell(t, col, row)) c->ch = ' ';
  };
  auto blankCol = [&](int col) {
    for (int row = y1; row <= y2; ++row)
      if (Cell* c = TargetCell(t, col, row)) c->ch = ' ';
  };
  switch (dir) {
    case 0:
      CopyRect(x1, y1 + 1, x2, y2, x1, y1);
      blankRow(y2);
      break;
    case 1:
      CopyRect(x1, y1, x2, y2 - 1, x1, y1 + 1);
      blankRow(y1);
      break;
    case 2:
      CopyRect(x1 + 1, y1, x2, y2, x1, y1);
      blankCol(x2);
      break;
    case 3:
      CopyRect(x1, y1, x2 - 1, y2, x1 + 1, y1);
      blankCol(x1);
      break;
    default:
      break;
  }
}

void FillPattern(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint8_t ch) {
  PaintAttr(x1, y1, x2, y2, fg, bg);
  std::string run = RepeatChar(x2 - x1 + 1, static_cast<char>(ch));
  for (int row = y1; row <= y2; ++row) WriteChars(x1, row, run);
}

void FillDesk(int x1, int y1, int x2, int y2) {
  BackToTextScreen();
  FillPattern(x1, y1, x2, y2, windows.deskFore, windows.deskBack, windows.deskChar);
}

void Set25Lines() { SetRows(25); }

void RestoreStartLines() {
  if (!video.egaVga) return;
  // The 256 bit marks a start with more than 25 rows, so a start at 50 returns to 50 and other
  // starts get 25.
  SetRows((windows.startMode & 256) ? startRows : 25);
}

void RestoreStartMode() {
  SetRows((windows.startMode & 256) ? startRows : 25);
  // Goes to the slot's cursor if a virtual screen is active, so select the real screen before
  // calling.
  SetCursorShape(windows.startCursorTop, windows.startCursorBottom);
}

bool SetTextRows(int rows) {
  if (!host::IsTextRows(rows)) return false;
  // Clears the cells, where the other row changes here keep them.
  SetRows(rows, host::ModeCells::kClear);
  return true;
}

// Remembers the mode, row count and cursor the program started with.
void StartWindows() {
  host::MachineSegment& m = M();
  startRows = m.rows;
  windows.screenRows = m.rows;
  // Mode 3 with 50 rows gives 259, with 25 rows plain 3.
  windows.startMode = m.videoMode + (m.rows > 25 ? 256 : 0);
  windows.startCursorTop = m.cursorTop;
  windows.startCursorBottom = m.cursorBottom;
  windows.windowDepth = 0;
  windows.activeVirtual = 0;
  windows.shadowColour = base::kDarkGrey;
  for (auto& s : slots) s.reset();
  CountSlots();
}

}  // namespace tui
