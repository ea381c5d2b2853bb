/*
 * Works out where a menu's window, titles and lines go, draws them, and turns keys and clicks into
 * a chosen line. RunPopupMenu computes one PopupLayout and hands it to drawing, stepping and hit
 * testing alike, so a click finds the line that is shown at that cell. Lines count from 1 and fill
 * each row from left to right, which is why a step down adds the number of columns.
 */
#include "tui/popup_menu.h"

#include <algorithm>

#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace tui {
namespace {

constexpr uint8_t kUpperHalfBlock = 223;
constexpr uint8_t kHorizontalLine = 196;

bool Shadowed(int style) { return style >= 5 && style <= 9; }

// Columns the frame takes beside the lines.
int FrameCols(int style) {
  if (style == 0) return 0;
  if (style <= 4) return 2;
  return style == 5 ? 1 : 3;
}

// Rows the frame takes above and below the lines.
int FrameRows(int style) {
  if (style == 0) return 0;
  return style <= 5 ? 2 : 3;
}

std::string Cut(const std::string& text, size_t max) { return text.substr(0, max); }

int TitleCount(const PopupMenuSetup& setup) {
  return (setup.title1.empty() ? 0 : 1) + (setup.title2.empty() ? 0 : 1);
}

int LongestLine(const PopupMenuSetup& setup, int count) {
  size_t longest = 0;
  for (int i = 0; i < count; ++i) {
    longest = std::max(longest, std::min(setup.lines[i].size(), kPopupTextMax));
  }
  return static_cast<int>(longest);
}

// Fits the columns of lines into the room between the margins.
void FitColumns(int room, PopupLayout& l) {
  // Each line takes maxLen + 1 columns, the extra one being the gap to its neighbour.
  if (l.columns * (l.maxLen + 1) <= room) return;
  // When the excess is small, the cells shrink and the number of columns stays. With room 68, 3
  // columns and maxLen 24, 3 * 25 = 75 is too wide but 3 * 22 = 66 fits, so maxLen becomes 68 / 3
  // - 1 = 21.
  if (l.columns * (l.maxLen - 2) <= room) {
    l.maxLen = room / l.columns - 1;
    return;
  }
  while (l.columns > 0 && l.columns * (l.maxLen + 1) > room) --l.columns;
  // Not even one column fits: keep one and cut its lines to the room.
  if (l.columns == 0) {
    l.maxLen = room - 1;
    l.columns = 1;
  }
}

bool IsDisabled(const PopupMenuSetup& setup, int i) {
  return i >= 1 && static_cast<size_t>(i) <= setup.disabled.size() && setup.disabled[i - 1];
}

std::string LineText(const PopupMenuSetup& setup, const PopupLayout& l, int i) {
  return Cut(setup.lines[i - 1], static_cast<size_t>(l.maxLen));
}

void DrawLine(const PopupMenuSetup& setup, const PopupLayout& l, int i, bool highlighted) {
  // When no line fits, selected is still 1; this check keeps that from reading a line that may not
  // exist.
  if (i < 1 || i > l.lineCount) return;
  WriteAt(PopupLineCol(l, i), PopupLineRow(l, i), highlighted ? setup.selFore : setup.normFore,
          highlighted ? setup.selBack : setup.normBack, LineText(setup, l, i));
}

void DrawMenu(const PopupMenuSetup& setup, const PopupLayout& l, bool openWindow, int selected) {
  if (openWindow) {
    OpenWindow(l.left, l.top, l.right, l.bottom, setup.normFore, setup.normBack,
               static_cast<uint8_t>(l.style));
  }
  int width = l.right - l.left + 1;
  WriteAt(l.left, l.top, setup.ruleFore, setup.normBack,
          RepeatChar(width, static_cast<char>(kUpperHalfBlock)));
  if (l.header > 0) {
    WriteAt(l.left, l.top + l.header - 1, setup.ruleFore, setup.normBack,
            RepeatChar(width, static_cast<char>(kHorizontalLine)));
  }
  int titleRow = l.style == 0 ? l.top : l.top + 1;
  if (!setup.title1.empty()) {
    WriteCenteredIn(l.left, l.right, titleRow, setup.selFore, setup.normBack,
                    Cut(setup.title1, kPopupTextMax));
  }
  if (!setup.title2.empty()) {
    // Must come after the lower rule, as both can share a row: a lone title2 in style 5 gives
    // header 3, which puts rule and title on top + 2.
    WriteCenteredIn(l.left, l.right, l.header == 2 ? titleRow : titleRow + 1, setup.selFore,
                    setup.normBack, Cut(setup.title2, kPopupTextMax));
  }
  for (int i = 1; i <= l.lineCount; ++i) DrawLine(setup, l, i, i == selected);
}

// The line one step down (+columns) or up (-columns), wrapping within the
// line's column.
int Step(const PopupLayout& l, int selected, bool down) {
  int next = down ? selected + l.columns : selected - l.columns;
  if (down && next > l.lineCount) return l.columns == 1 ? 1 : selected % l.columns + 1;
  if (!down && next < 1) {
    // Follows the column down to its last line: with 8 lines in 3 columns, Up from 2 passes 5 and
    // ends at 8.
    int column = (selected - 1) % l.columns + 1;
    int last = column;
    while (last + l.columns <= l.lineCount) last += l.columns;
    return last;
  }
  return next;
}

// Steps until an enabled line; `selected` itself when every line it meets
// is disabled.
int StepOverDisabled(const PopupMenuSetup& setup, const PopupLayout& l, int selected, bool down) {
  int next = selected;
  // The bound ends the search when every line it meets is disabled.
  for (int tries = 0; tries < l.lineCount; ++tries) {
    next = Step(l, next, down);
    if (!IsDisabled(setup, next)) return next;
  }
  return selected;
}

// Searches in line order and wraps: from 4 of 5 it tries 5, 1, 2, 3. With all lines disabled it
// returns the start, which RunPopupMenu then refuses on Enter.
int FirstEnabledFrom(const PopupMenuSetup& setup, const PopupLayout& l, int selected) {
  if (selected < 1 || selected > l.lineCount) selected = 1;
  if (!IsDisabled(setup, selected)) return selected;
  for (int k = 1; k < l.lineCount; ++k) {
    int i = (selected - 1 + k) % l.lineCount + 1;
    if (!IsDisabled(setup, i)) return i;
  }
  return selected;
}

}  // namespace

PopupLayout LayoutPopupMenu(const PopupMenuSetup& setup, int screenRows) {
  PopupLayout l{};
  l.style = setup.style >= 0 && setup.style <= 9 ? setup.style : 0;
  l.lineCount = std::min(static_cast<int>(setup.lines.size()), kPopupMaxLines);
  l.columns = std::max(setup.columns, 1);
  l.maxLen = LongestLine(setup, l.lineCount);
  int extra = FrameCols(l.style);
  // A margin so wide that no line would fit leaves room for one character.
  l.margin = std::clamp(setup.margin, 0, (80 - 1 - extra - 2) / 2);
  int room = 80 - 2 * l.margin - 1 - extra;
  FitColumns(room, l);

  int width = 2 * l.margin + l.columns * (l.maxLen + 1) + extra;
  l.left = setup.left > 0 ? setup.left : (80 - width) / 2;
  if (l.left + width < 80) {
    l.right = l.left + width;
  } else {
    // Pushed against the right edge: left 70 with width 24 becomes columns 57 to 80.
    l.right = 80;
    l.left = 80 - width + 1;
  }

  int frame = FrameRows(l.style);
  int titles = TitleCount(setup);
  l.header = titles + (titles > 0 ? 1 : 0) + (l.style == 5 ? 1 : 0);
  int belowHeader = l.header > 0 ? 1 : 0;
  int rows = (l.lineCount + l.columns - 1) / l.columns;
  // A lone title2 and 2 lines in style 5 need 2 + 2 + 3 + 1 = 8 rows. On 25 rows that gives top 9,
  // the lines on rows 13 and 14, and bottom 15, with row 16 left for the shadow.
  int height = frame + rows + l.header + belowHeader;
  if (height > screenRows) {
    // Too tall: only the lines of the rows that remain are kept, and the others can be neither
    // seen nor chosen.
    l.lineCount = std::max(0, l.columns * (screenRows - frame - l.header - belowHeader));
    l.lineCount = std::min(l.lineCount, std::min<int>(setup.lines.size(), kPopupMaxLines));
    height = screenRows;
  }

  int shadowRow = Shadowed(l.style) ? 1 : 0;
  l.top = setup.top > 0 ? setup.top : (screenRows - height) / 2 + 1;
  if (l.top + height - 1 <= screenRows) {
    l.bottom = l.top + height - 1 - shadowRow;
  } else {
    // Moved up so that its last row is the screen's (the shadow's) last.
    l.bottom = screenRows - shadowRow;
    l.top = std::max(1, screenRows - height + 1);
  }
  return l;
}

int PopupLineCol(const PopupLayout& l, int i) {
  int c = (i - 1) % l.columns + 1;
  return (c - 1) * (l.maxLen + 1) + l.margin + l.left + 1 + (l.style > 0 ? 1 : 0);
}

int PopupLineRow(const PopupLayout& l, int i) {
  // Style 0 has no frame row, so its lines sit one row higher.
  return (i - 1) / l.columns + 1 + l.top + l.header - (l.style == 0 ? 1 : 0);
}

int PopupLineAt(const PopupLayout& l, int col, int row) {
  if (l.lineCount == 0 || row < PopupLineRow(l, 1) || row > PopupLineRow(l, l.lineCount)) return 0;
  int rowIndex = row - PopupLineRow(l, 1);
  int first = PopupLineCol(l, 1);
  if (col < first) return 0;
  int offset = col - first;
  int c = offset / (l.maxLen + 1);
  // The blank between two columns belongs to neither.
  if (c >= l.columns || offset % (l.maxLen + 1) == l.maxLen) return 0;
  int i = rowIndex * l.columns + c + 1;
  // The last row may be only partly filled; its empty cells give 0.
  return i <= l.lineCount ? i : 0;
}

void RunPopupMenu(const PopupMenuSetup& setup, bool openWindow, int& selected, bool& cancelled) {
  PopupLayout l = LayoutPopupMenu(setup, windows.screenRows);
  input.mouseStepCols = 2;
  // Settled before drawing, so that the highlight starts on an enabled line if there is one.
  selected = FirstEnabledFrom(setup, l, selected);
  DrawMenu(setup, l, openWindow, selected);
  CursorState cursor = GetCursor();
  CursorOff();
  cancelled = false;
  for (;;) {
    uint8_t key = WaitKey();
    // A click arrives as key 0. Turning the right button into Esc puts it under escAllowed as
    // well.
    if (key == 0 && input.mouseButton == 2) key = kKeyEsc;
    if (key == 0 && input.mouseButton == 1) {
      // The mouse counts cells from 0, the layout from 1.
      int line = PopupLineAt(l, input.mouseCol + 1, input.mouseRow + 1);
      if (line == 0 || IsDisabled(setup, line)) continue;
      if (line != selected) {
        DrawLine(setup, l, selected, false);
        selected = line;
        DrawLine(setup, l, selected, true);
        continue;
      }
      key = kKeyEnter;
    }
    if (key == kKeyDown || key == kKeyUp) {
      DrawLine(setup, l, selected, false);
      selected = StepOverDisabled(setup, l, selected, key == kKeyDown);
      DrawLine(setup, l, selected, true);
    } else if (key == kKeyEnter && l.lineCount > 0 && !IsDisabled(setup, selected)) {
      break;
    } else if (key == kKeyEsc && setup.escAllowed) {
      // selected still holds the line highlighted last, so callers must test cancelled before
      // using it.
      cancelled = true;
      break;
    }
  }
  SetCursorShape(cursor.top, cursor.bottom);
  if (openWindow) CloseWindow();
}

}  // namespace tui
