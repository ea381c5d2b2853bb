// The machine segment: the memory that all programs of one session share, as
// all programs of a PC share its memory. The first program of a session
// creates it and names it to its children through TAMBRIL_MACHINE.
#pragma once

#include <termios.h>

#include <cstdint>

#include "host/keyboard/type_ahead.h"

namespace host {

constexpr int kScreenCols = 80;
constexpr int kMaxRows = 50;
constexpr int kScreenCells = kScreenCols * kMaxRows;
constexpr int kDrives = 26;
constexpr int kDosPathMax = 80;
constexpr int kBeepLogSize = 64;

constexpr uint32_t kMachineMagic = 0x4C424D54;  // "TMBL"
constexpr uint32_t kMachineVersion = 3;

struct Cell {
  uint8_t ch;
  uint8_t attr;
  bool operator==(const Cell&) const = default;
};

struct Beeped {
  uint16_t freq;
  uint16_t ms;
};

// The sound card's mixer: the levels (0 to 255) of the left and right
// channels as the card's registers keep them. The drivers read and set them;
// they hold for the session.
struct MixerLevels {
  uint8_t masterLeft, masterRight;
  uint8_t bassLeft, bassRight;  // 128 is flat
  uint8_t trebleLeft, trebleRight;
};
constexpr MixerLevels kMixerDefaults = {0xF0, 0xF0, 0x80, 0x80, 0x80, 0x80};

// Video mode numbers as the BIOS gives them.
constexpr uint8_t kModeColour = 3;
constexpr uint8_t kModeMono = 7;

struct MachineSegment {
  uint32_t magic;
  uint32_t version;
  uint32_t size;
  int32_t ownerPid;  // the program that created the segment

  // Video: the text buffer and the adapter state.
  Cell text[kScreenCells];
  uint8_t videoMode;  // kModeColour or kModeMono
  uint8_t rows;       // 25, 43 or 50
  uint8_t cursorCol;  // counted from 0, as the BIOS keeps it
  uint8_t cursorRow;
  uint8_t cursorTop;  // scan lines; top bit 5 set (0x20) hides the cursor
  uint8_t cursorBottom;
  uint8_t border;
  uint8_t blinkAsBright;  // show the blink bit as a bright background

  // What the terminal shows, so that any program of the session can send
  // only the cells that changed, whoever drew the last frame.
  Cell shown[kScreenCells];
  uint8_t shownValid;     // the shadow above matches the terminal
  uint8_t onDosScreen;    // the terminal is on its main screen (the DOS screen)
  uint8_t terminalRaw;    // raw mode and alternate screen are set up
  uint8_t holdDosScreen;  // keep the DOS screen shown until the next draw
  uint8_t shownCursorVisible;
  uint8_t shownCursorShape;
  int16_t terminalCursorCol, terminalCursorRow;  // where the terminal's cursor stands; -1: unknown
  uint16_t termCols;
  uint16_t termRows;
  struct termios savedTermios;  // the terminal's mode before the session
  uint8_t savedTermiosValid;

  // Mouse driver state (interrupt 33h keeps it per machine).
  uint8_t mousePresent;
  uint8_t mouseVisible;
  uint8_t mouseButtons;  // bit 0 left, bit 1 right
  int16_t mouseCol;      // cells counted from 0
  int16_t mouseRow;
  int16_t mouseMinCol, mouseMaxCol, mouseMinRow, mouseMaxRow;
  uint16_t mousePresses[2];  // presses since the last query, left and right

  // DOS: the current drive (0 = A:) and the current directory of each drive,
  // without drive letter and without leading backslash ("" is the root).
  uint8_t currentDrive;
  char currentDir[kDrives][kDosPathMax + 1];

  // Clock: DOS time = host time + offset. A fixed clock (tests) stands at
  // fixedEpoch and advances only by the ticks that are let pass.
  int64_t clockOffset;  // seconds
  uint8_t clockFixed;
  int64_t fixedEpoch;  // host seconds since 1970 of the fixed start
  uint64_t fixedTicks;

  // Speaker: the last beeps, for tests; beepCount counts them all.
  uint32_t beepCount;
  Beeped beepLog[kBeepLogSize];

  // The keyboard's type-ahead buffer, and when the terminal's input queue was
  // last seen empty by any program of the session (monotonic milliseconds).
  TypeAhead typeAhead;
  int64_t queueSeenEmptyMs;

  // Scripted input of a headless session: read position in the script file.
  uint64_t scriptOffset;
  uint32_t scriptTicksLeft;      // of the ticks line being passed
  uint8_t scriptReleasePending;  // a scripted click releases at the next reading
  uint64_t scriptStallOffset;    // the event the last wait found waiting
  uint32_t scriptStalls;
  uint32_t screenSaverRuns;

  MixerLevels mixer;

  // The session's process tree and its terminal (host/session.h).
  int32_t sessionGroup;    // process group of all programs of the session, 0: none of its own
  int32_t userForeground;  // the terminal's foreground group before the session took it, or 0
  int32_t endingPid;       // the program that ends the session and gives the terminal back
  uint8_t sessionStopped;  // stopped by SIGTSTP, to be continued
  uint8_t mouseSeen;       // the terminal has reported the mouse at least once
  // What gives the terminal back, for any program of the session to send on
  // its way out (even in a signal handler): from the text screen, and from
  // raw mode on the main screen.
  uint16_t leaveTextLength, leaveRawLength;
  char leaveText[256];
  char leaveRaw[64];

  uint8_t reserved[1024];
};

// The segment of this session: attached from TAMBRIL_MACHINE, or created (and
// named in the environment for children) when there is none. Ends the program
// with a message when the named segment has another layout.
MachineSegment& Machine();

// True when this process created the segment (the first program of a session).
bool OwnsMachine();

// Removes the segment's file when this process created it; safe in a signal
// handler, so that a killed session leaves nothing behind.
void RemoveOwnedMachineFile();
// Removes the segment's file whoever created it: the program that ends a
// session whose first program is gone. Safe in a signal handler.
void RemoveMachineFile();

// For tests: create a fresh private segment in place of the current one.
void ResetMachineForTest();

}  // namespace host
