/*
 * Merges keyboard and mouse into single key codes for the callers, drawing the clock while the
 * main waits are idle. One wait serves editors and prompts and also counts idle time towards the
 * screen saver; the menu wait turns mouse movement into direction codes. All of them share the
 * global input state, which StartInput must set up first, as without a detected mouse the mouse
 * polling is skipped.
 */
#include "tui/input.h"

#include <string>

#include "base/colours.h"
#include "host/keyboard/bios_keyboard.h"
#include "host/machine.h"
#include "tui/clock.h"
#include "tui/screen.h"
#include "tui/screen_saver.h"

namespace tui {

// Holds the last mouse reading, the menu step sizes and the idle counters.
InputState input;

namespace {

constexpr int kIdleTicksPerStep = 19;
constexpr int kIdleStepsToSaver = 180;

// A zero character marks an extended key. 0xE0 does so only with a scan code; with scan 0 it is an
// ordinary character.
bool IsExtended(const host::KeyStroke& key) {
  return key.ch == 0 || (key.ch == 0xE0 && key.scan != 0);
}

// Extended keys move above 127 to keep them apart from plain characters: scan 72 gives 200.
uint8_t WaitKeyCode(const host::KeyStroke& key) {
  return IsExtended(key) ? static_cast<uint8_t>(128 + key.scan) : key.ch;
}

// ReadMenuKey's extended keys: most give 128 + scan code, the F11/F12 group
// scan code + 6; 0 means the key is ignored.
uint8_t MenuKeyCode(uint8_t scan) {
  bool plain = (scan >= 15 && scan <= 25) || (scan >= 30 && scan <= 38) ||
               (scan >= 44 && scan <= 50) || (scan >= 59 && scan <= 68) ||
               (scan >= 71 && scan <= 73) || scan == 75 || scan == 77 ||
               (scan >= 79 && scan <= 127);
  if (plain) return static_cast<uint8_t>(128 + scan);
  if (scan >= 128 && scan <= 140) return static_cast<uint8_t>(scan + 6);
  return 0;
}

// The saver starts after 19 * 180 = 3420 empty passes. RunScreenSaver clears both counters, or it
// would start again at the next step.
void CountIdleTick() {
  if (++input.idleTicks < kIdleTicksPerStep) return;
  input.idleTicks = 0;
  if (++input.idleSteps >= kIdleStepsToSaver) RunScreenSaver();
}

// Needs the button down now as well as a recorded press. A reading of 3, both buttons, matches
// neither test.
bool TakeClick() {
  if (!input.mousePresent) return false;
  GetMouse();
  return (input.mouseButton == 1 && MousePressed(0)) || (input.mouseButton == 2 && MousePressed(1));
}

}  // namespace

// Returns the key's code, or 0 for a click; a key seen in the same pass as a click wins. With
// repeat set, it returns after one wait for as long as the left button is held, which paces the
// repetition. Once the button is up, repeat is cleared for the caller and an ordinary wait goes
// on.
uint8_t WaitKey(bool& repeat) {
  MouseShow();
  input.idleTicks = 0;
  input.idleSteps = 0;
  uint8_t code = 0;
  for (;;) {
    bool got = TakeClick();
    if (got) code = 0;
    if (host::KeyWaiting()) {
      code = WaitKeyCode(host::ReadKeyStroke());
      got = true;
    }
    if (!got) {
      ShowClock();
      CountIdleTick();
    }
    // The pass ends on the next tick; with input in hand there is nothing to
    // wait for unless a held button is being repeated.
    if (!got || repeat) host::WaitTickOrInput();
    if (repeat && !(input.mousePresent && input.mouseButton == 1)) {
      input.mouseButton = 0;
      repeat = false;
      got = false;
    }
    if (got || repeat) break;
  }
  MouseHide();
  FlushKeyboard();
  return code;
}

uint8_t WaitKey() {
  bool repeat = false;
  return WaitKey(repeat);
}

// Unlike WaitKey, this neither draws the clock nor counts idle time, so the screen saver does not
// start from here.
void WaitAnyInput() {
  for (;;) {
    bool click = false;
    if (input.mousePresent) {
      GetMouse();
      click = MousePressed(0) || MousePressed(1);
    }
    if (click) break;
    if (host::KeyWaiting()) {
      host::ReadKeyStroke();  // the key itself is consumed
      break;
    }
    host::WaitInput(55);
  }
  FlushKeyboard();
}

uint8_t ReadMenuKey() {
  // Puts the pointer back where it was last read, so that movement made between calls does not
  // count. MouseMoveTo takes positions from 1, the stored ones start at 0.
  if (input.mousePresent) MouseMoveTo(input.mouseCol + 1, input.mouseRow + 1);
  int lastCol = input.mouseCol, lastRow = input.mouseRow;
  for (;;) {
    uint8_t code = 0;
    bool got = false;
    while (!got) {
      ShowClock();
      if (input.mousePresent) {
        GetMouse();
        // Presses are tested before movement, and rows before columns, so a diagonal move counts
        // as vertical. The distance must exceed the step: with a step of 1 and a start at row 10,
        // row 11 does nothing and row 12 gives down.
        if (MousePressed(0))
          code = kMenuMouseLeftButton, got = true;
        else if (MousePressed(1))
          code = kMenuMouseRightButton, got = true;
        else if (input.mouseRow > lastRow + input.mouseStepRows)
          code = kMenuMouseDown, got = true;
        else if (input.mouseRow < lastRow - input.mouseStepRows)
          code = kMenuMouseUp, got = true;
        else if (input.mouseCol > lastCol + input.mouseStepCols)
          code = kMenuMouseRight, got = true;
        else if (input.mouseCol < lastCol - input.mouseStepCols)
          code = kMenuMouseLeft, got = true;
        // Small moves add up until they pass the step, so that a slow hand
        // still moves the selection.
        if (got) lastCol = input.mouseCol, lastRow = input.mouseRow;
      }
      if (got || host::KeyWaiting()) break;
      host::WaitInput(55);
    }
    if (!got) {
      host::KeyStroke key = host::ReadKeyStroke();
      if (!IsExtended(key)) {
        code = key.ch;
      } else if ((code = MenuKeyCode(key.scan)) == 0) {
        continue;  // an ignored key: read the next one
      }
    }
    FlushKeyboard();
    ShowClock();
    return code;
  }
}

void MouseMoveTo(int col, int row) { host::MouseSetPosition(col - 1, row - 1); }
void MouseColRange(int min, int max) { host::MouseSetRange(true, min - 1, max - 1); }
void MouseRowRange(int min, int max) { host::MouseSetRange(false, min - 1, max - 1); }
void MouseShow() { host::MouseSetVisible(true); }
void MouseHide() { host::MouseSetVisible(false); }

// Without a mouse only the button is cleared; the stored position stays as it was.
void GetMouse() {
  if (!input.mousePresent) {
    input.mouseButton = 0;
    return;
  }
  uint8_t buttons = 0;
  int col = 0, row = 0;
  host::MouseRead(buttons, col, row);
  input.mouseButton = buttons;
  input.mouseCol = static_cast<int16_t>(col);
  input.mouseRow = static_cast<int16_t>(row);
}

bool MousePressed(int button) { return input.mousePresent && host::MouseTakePresses(button) > 0; }

void RunScreenSaver() {
  MouseHide();
  StartScreenSaverProgram();
  SetBorder(base::kLightGrey);
  MouseShow();
  // The key that ended the saver was only seen there, never read: it goes,
  // with whatever came along with it.
  host::EmptyTypeAhead();
  // Clears the button and idle counts so that the wait that led here starts afresh.
  input.mouseButton = 0;
  input.idleTicks = 0;
  input.idleSteps = 0;
}

void FlushKeyboard() { host::FlushTypeAhead(); }

// Reverses the coding of WaitKeyCode: 200 becomes character 0 with scan 72, while 27 stays
// character 27 with scan 0.
void SetQuitKey(uint8_t keyCode, const char* name) {
  bool extended = keyCode >= 128;
  host::SetQuitKey(
      {extended ? uint8_t{0} : keyCode, extended ? uint8_t(keyCode - 128) : uint8_t{0}}, name);
}

namespace {
int pasteEditors = 0;  // line editors that take pastes now
}  // namespace

// Editors may be nested, so only the first one switches pastes to keys and only the last one to go
// switches them back.
PasteAsKeys::PasteAsKeys() {
  if (pasteEditors++ == 0) host::SetPasteAsKeys(true);
}

PasteAsKeys::~PasteAsKeys() {
  if (--pasteEditors == 0) host::SetPasteAsKeys(false);
}

// Resets the whole shared state before looking for a mouse; the menu steps are set to 1 only when
// one answers.
void StartInput() {
  input = InputState{};
  input.mousePresent = host::MouseReset();
  if (input.mousePresent) input.mouseStepRows = input.mouseStepCols = 1;
}

}  // namespace tui
