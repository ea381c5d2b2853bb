// Pop-up windows that give back what they cover, screen slots (copies of the
// whole screen), virtual screens, the cursor and the video modes.
#pragma once

#include <cstdint>
#include <string>

#include "base/colours.h"

namespace tui {

constexpr int kMaxWindows = 10;
constexpr int kMaxSlot = 10;

struct CursorState {
  int col, row;     // counted from 1
  int top, bottom;  // scan lines
};

struct WindowLibState {
  int screenRows = 25;
  int startMode = 3;
  int startCursorTop = 6, startCursorBottom = 7;
  int windowDepth = 0;
  int slotsInUse = 0;
  int activeVirtual = 0;
  uint8_t shadowColour = base::kDarkGrey;
  uint8_t deskFore = base::kLightGrey, deskBack = base::kBlue, deskChar = 176;
};
extern WindowLibState windows;

void OpenWindow(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint8_t style);
void CloseWindow();
void SaveScreen(int slot);
void RestoreScreen(int slot);
void FreeScreen(int slot);
void CreateVirtual(int slot, int rows);
void ClearVirtual(int slot);
void SelectVirtual(int slot);
void SelectRealScreen();
bool SlotInUse(int slot);
// True when the slot holds the screen the last DOS command left (it was saved
// while the terminal showed its main screen).
bool SlotIsDosScreen(int slot);
uint8_t CharAt(int col, int row);
std::string RowText(int x1, int x2, int row);
CursorState GetCursor();
void PlaceCursor(int col, int row);
void SetCursorShape(int top, int bottom);
void CursorOn();
void CursorOff();
void CopyRect(int x1, int y1, int x2, int y2, int tx, int ty);
void ScrollRect(int dir, int x1, int y1, int x2, int y2);
void FillPattern(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint8_t ch);
void FillDesk(int x1, int y1, int x2, int y2);
void Set25Lines();
void RestoreStartLines();
void RestoreStartMode();
// Sets a text mode of 25, 43 or 50 rows, the screen blanked (what MODE CON
// LINES=n does); the other mode changes above keep the screen's cells.
bool SetTextRows(int rows);

}  // namespace tui
