// Keyboard and mouse input: one-byte key codes, the mouse, the idle timer
// that starts the screen saver, and the emptying of the type-ahead buffer.
#pragma once

#include <cstdint>

namespace tui {

// Key codes: an ordinary key gives its character, an extended key 128 + its
// scan code (kept to 8 bits); a mouse click gives 0.
enum KeyCode : uint8_t {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyShiftTab = 143,
  kKeyAltQ = 144,
  kKeyAltW = 145,
  kKeyAltE = 146,
  kKeyAltR = 147,
  kKeyAltT = 148,
  kKeyAltY = 149,
  kKeyAltU = 150,
  kKeyAltI = 151,
  kKeyAltO = 152,
  kKeyAltP = 153,
  kKeyAltA = 158,
  kKeyAltS = 159,
  kKeyAltD = 160,
  kKeyAltF = 161,
  kKeyAltG = 162,
  kKeyAltH = 163,
  kKeyAltJ = 164,
  kKeyAltK = 165,
  kKeyAltL = 166,
  kKeyAltZ = 172,
  kKeyAltX = 173,
  kKeyAltC = 174,
  kKeyAltV = 175,
  kKeyAltB = 176,
  kKeyAltN = 177,
  kKeyAltM = 178,
  kKeyF1 = 187,
  kKeyF2 = 188,
  kKeyF3 = 189,
  kKeyF4 = 190,
  kKeyF5 = 191,
  kKeyF6 = 192,
  kKeyF7 = 193,
  kKeyF8 = 194,
  kKeyF9 = 195,
  kKeyF10 = 196,
  kKeyHome = 199,
  kKeyUp = 200,
  kKeyPgUp = 201,
  kKeyLeft = 203,
  kKeyRight = 205,
  kKeyEnd = 207,
  kKeyDown = 208,
  kKeyPgDn = 209,
  kKeyIns = 210,
  kKeyDel = 211,
};

// ReadMenuKey's mouse codes.
enum MenuMouseCode : uint8_t {
  kMenuMouseUp = 128,
  kMenuMouseDown = 129,
  kMenuMouseLeft = 130,
  kMenuMouseRight = 131,
  kMenuMouseRightButton = 132,
  kMenuMouseLeftButton = 133,
};

struct InputState {
  bool mousePresent = false;
  uint8_t mouseButton = 0;             // 0 none, 1 left, 2 right, 3 both
  int16_t mouseCol = 0, mouseRow = 0;  // counted from 0
  int16_t mouseStepRows = 0, mouseStepCols = 0;
  uint16_t idleTicks = 0, idleSteps = 0;
};
extern InputState input;

uint8_t WaitKey(bool& repeat);
uint8_t WaitKey();  // WaitKey with repeat clear
void WaitAnyInput();
uint8_t ReadMenuKey();
void MouseMoveTo(int col, int row);
void MouseColRange(int min, int max);
void MouseRowRange(int min, int max);
void MouseShow();
void MouseHide();
void GetMouse();
bool MousePressed(int button);
void RunScreenSaver();
void FlushKeyboard();

// Pasting into a line editor. While a PasteAsKeys lives, a bracketed paste
// from the terminal arrives through WaitKey and ReadMenuKey as typed keys:
// each pasted character one key, in order, none of them dropped by the
// emptying of the type-ahead buffer after each wait. Control characters
// (line ends and tabs too) are left out of a paste, so that it never submits
// or leaves the field, and characters code page 437 lacks are refused with a
// beep. Where none lives, a paste is one input that is ignored.
//
// A line editor makes one for the time its loop of waits runs, and applies
// its own limits (length, accepted characters) to pasted keys as to typed
// ones:
//
//   tui::PasteAsKeys paste;
//   for (;;) { uint8_t key = tui::WaitKey(); ... }
//
// They nest; when the last one ends, pasted keys not yet read are dropped,
// so that the rest of a paste never acts on the screen after the editor.
class PasteAsKeys {
 public:
  PasteAsKeys();
  ~PasteAsKeys();
  PasteAsKeys(const PasteAsKeys&) = delete;
  PasteAsKeys& operator=(const PasteAsKeys&) = delete;
};

// The key that quits this program's screens (a key code: kKeyF3, the default,
// or kKeyEsc): while the terminal is too small to show the screen, a notice
// names it and no other key acts.
void SetQuitKey(uint8_t keyCode, const char* name);

// The directory the program was started from; RunScreenSaver looks for
// tambrils.exe there. Set by the program's start-up (default: the current
// DOS directory at start).
void SetStartDirectory(const char* dosDir);

}  // namespace tui
