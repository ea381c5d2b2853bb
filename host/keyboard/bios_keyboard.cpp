#include "host/keyboard/bios_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "host/clock.h"
#include "host/keyboard/input_script.h"
#include "host/keyboard/type_ahead.h"
#include "host/machine.h"
#include "host/session.h"
#include "host/speaker.h"
#include "host/terminal/charset.h"
#include "host/terminal/presenter.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_caps.h"

namespace host {
namespace {

constexpr int kTickMs = 55;
constexpr int kStallLimit = 3;
constexpr KeyStroke kCtrlL = {12, 38};

TypeAhead& Buffer() { return Machine().typeAhead; }
// A scripted session gives one event per wait, as a hand would: a click and
// the key after it never arrive in the same pass.
bool scriptEventTaken = false;
// Buttons pressed since the last reading: a click whose press and release
// came in one read still shows as held to that reading.
uint8_t unseenPresses = 0;
std::unique_ptr<KeyDecoder> decoder;
volatile sig_atomic_t resized = 0;
// When the terminal's input queue was last seen empty: bytes found in it
// later arrived after that, at a time unknown (at start: long ago).
int64_t& QueueSeenEmptyMs() { return Machine().queueSeenEmptyMs; }
bool pasteAsKeys = false;
bool refused = false;  // a typed character code page 437 lacks: one beep
KeyStroke quitKey = {0, 61};
const char* quitKeyName = "F3";

void OnResize(int) { resized = 1; }

int64_t NowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

KeyDecoder& Decoder() {
  if (!decoder) {
    decoder = std::make_unique<KeyDecoder>(nullptr, TerminalCharset().typed);
    struct sigaction action = {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
  }
  return *decoder;
}

void SetMousePosition(int col, int row) {
  MachineSegment& m = Machine();
  m.mouseCol = static_cast<int16_t>(std::clamp(col, int{m.mouseMinCol}, int{m.mouseMaxCol}));
  m.mouseRow = static_cast<int16_t>(std::clamp(row, int{m.mouseMinRow}, int{m.mouseMaxRow}));
}

void SetMouseButtons(uint8_t buttons) {
  MachineSegment& m = Machine();
  for (int b = 0; b < 2; ++b)
    if ((buttons & (1 << b)) && !(m.mouseButtons & (1 << b))) {
      ++m.mousePresses[b];
      unseenPresses |= static_cast<uint8_t>(1 << b);
    }
  m.mouseButtons = buttons & 3;
}

// The text screen is drawn and the terminal cannot show it: only the quit
// key acts on what the user cannot see.
bool TooSmall() {
  const MachineSegment& m = Machine();
  if (m.holdDosScreen || m.termCols == 0) return false;
  return !ViewOf(m.termCols, m.termRows, m.rows).fits;
}

// An ordinary key by its character, an extended one by its scan code.
bool IsQuitKey(KeyStroke key) {
  return quitKey.ch != 0 ? key.ch == quitKey.ch : key.ch == 0 && key.scan == quitKey.scan;
}

void DeliverKey(const InputEvent& e, int64_t arrivalMs, bool waitedFor) {
  if (e.pasted) {
    if (pasteAsKeys) Buffer().Push(e.key, arrivalMs, true);
    return;
  }
  if (e.key.ch == kCtrlL.ch && e.key.scan == kCtrlL.scan) {
    InvalidateTerminal();  // repainted at the next frame
    return;
  }
  if (TooSmall() && !IsQuitKey(e.key)) return;
  Buffer().Push(e.key, arrivalMs, false, waitedFor);
}

// Terminal cells are taken relative to where the screen stands on it; a
// button pressed outside the screen is no press.
void DeliverMouse(const MouseReport& r) {
  MachineSegment& m = Machine();
  m.mouseSeen = 1;
  if (!m.mousePresent) return;
  int col = r.col, row = r.row;
  uint8_t buttons = r.buttons;
  if (!m.holdDosScreen) {
    ScreenView view = ViewOf(m.termCols, m.termRows, m.rows);
    col -= view.col;
    row -= view.row;
    bool inside = view.fits && col >= 0 && col < kScreenCols && row >= 0 && row < m.rows;
    if (!inside) buttons &= m.mouseButtons;
  }
  SetMousePosition(col, row);
  SetMouseButtons(buttons);
}

void Drain(int64_t arrivalMs, bool waitedFor = false) {
  InputEvent e;
  while (Decoder().Next(e)) {
    if (e.kind == InputEvent::kKey) DeliverKey(e, arrivalMs, waitedFor);
    if (e.kind == InputEvent::kMouse) DeliverMouse(e.mouse);
    if (e.kind == InputEvent::kRefused) refused = true;
  }
}

bool ReadOnce(int timeoutMs) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int ready = poll(&p, 1, timeoutMs);
  if (ready <= 0 || !(p.revents & POLLIN)) return false;
  uint8_t bytes[256];
  ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  if (got <= 0) return false;
  Decoder().Feed(bytes, static_cast<size_t>(got));
  return true;
}

// Everything the queue holds now.
bool ReadQueued() {
  bool any = false;
  while (ReadOnce(0)) any = true;
  return any;
}

// The rest of a sequence that arrived in part.
void CompleteSequence() {
  KeyDecoder& d = Decoder();
  while (d.HasPartial() || d.AwaitsCutTail()) {
    if (ReadOnce(EscapeDelayMs())) continue;
    if (d.HasPartial()) {
      d.ExpireEscape();
    } else {
      d.ForgetCutSequence();
    }
  }
}

// Takes what the terminal sent, waiting up to timeoutMs for it; true when
// something arrived. What was queued already is stamped with the time the
// queue was last seen empty; what comes while waiting, with its arrival.
bool PumpTerminal(int timeoutMs) {
  if (Headless()) return false;
  if (!InForeground()) {
    // Reading would stop the program (SIGTTIN); the terminal is not ours.
    poll(nullptr, 0, timeoutMs);
    return false;
  }
  // In the terminal's normal mode a line typed in part is not yet readable:
  // only raw mode shows that the queue is empty.
  bool raw = Machine().terminalRaw != 0;
  int64_t arrival = QueueSeenEmptyMs();
  bool any = ReadQueued();
  bool waitedFor = false;  // the queue was empty and the program waited
  if (!any && timeoutMs > 0) {
    any = ReadOnce(timeoutMs);
    waitedFor = any;
    if (raw) arrival = NowMs();
  }
  if (any) {
    // The time spent waiting for the rest of a sequence is not the key's.
    int64_t start = NowMs();
    CompleteSequence();
    ReadQueued();
    arrival += NowMs() - start;
  }
  if (raw) QueueSeenEmptyMs() = NowMs();
  Drain(arrival, waitedFor);
  if (refused) {
    refused = false;
    SpeakerTone(2000, 50);
  }
  return any;
}

// Raw mode began: what the queue holds now was typed before the screen was
// shown, and waited too long.
void TakeTypedBefore() {
  ReadQueued();
  QueueSeenEmptyMs() = NowMs();
  Drain(0);  // long ago
}

void HandleResize() {
  if (!resized) return;
  resized = 0;
  UpdateTerminalSize();
  Present();
}

// One step of a scripted session: ticks pass, or the event waiting at the
// head is left for the reader it belongs to. An event that no reader takes
// (a click for a program that reads only keys) is dropped after a few waits.
void ScriptWait() {
  MachineSegment& m = Machine();
  if (scriptEventTaken) {
    scriptEventTaken = false;  // the next event comes with this wait
    return;
  }
  ScriptEvent e = PeekScript();
  if (e.kind == ScriptEvent::kEnd) {
    ScriptEnded();
    return;
  }
  if (e.kind == ScriptEvent::kTicks) {
    if (m.scriptTicksLeft == 0) m.scriptTicksLeft = static_cast<uint32_t>(std::max(e.a, 0));
    if (m.scriptTicksLeft > 0) {
      PassTicks(1);
      --m.scriptTicksLeft;
    }
    if (m.scriptTicksLeft == 0) TakeScript();
    return;
  }
  if (m.scriptStallOffset == m.scriptOffset) {
    if (++m.scriptStalls > kStallLimit) {
      TakeScript();
      m.scriptStalls = 0;
    }
  } else {
    m.scriptStallOffset = m.scriptOffset;
    m.scriptStalls = 1;
  }
}

void ScriptMouseRead() {
  MachineSegment& m = Machine();
  if (m.scriptReleasePending) {
    m.scriptReleasePending = 0;
    SetMouseButtons(0);
    return;
  }
  if (scriptEventTaken) return;
  ScriptEvent e = PeekScript();
  switch (e.kind) {
    case ScriptEvent::kClick:
      SetMousePosition(e.a, e.b);
      SetMouseButtons(static_cast<uint8_t>(e.c));
      m.scriptReleasePending = 1;
      break;
    case ScriptEvent::kPress:
      SetMousePosition(e.a, e.b);
      SetMouseButtons(static_cast<uint8_t>(e.c));
      break;
    case ScriptEvent::kRelease:
      SetMouseButtons(0);
      break;
    case ScriptEvent::kMove:
      SetMousePosition(e.a, e.b);
      break;
    default:
      return;
  }
  TakeScript();
  scriptEventTaken = true;
}

int MsToNextTick() {
  uint32_t now = BiosTicks();
  double seconds = (now + 1) * (86400.0 / kTicksPerDay);
  DosDateTime t = DosNow();
  double current = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
  int ms = static_cast<int>((seconds - current) * 1000.0) + 1;
  return std::clamp(ms, 1, kTickMs);
}

}  // namespace

bool KeyWaiting() {
  if (ScriptActive()) {
    if (!Buffer().Empty()) return true;
    if (scriptEventTaken) return false;
    ScriptEvent e = PeekScript();
    if (e.kind != ScriptEvent::kKey) return false;
    Buffer().Push({static_cast<uint8_t>(e.a), static_cast<uint8_t>(e.b)}, 0, false);
    TakeScript();
    scriptEventTaken = true;
    return true;
  }
  PumpTerminal(0);
  // Pasted keys left by a line editor are for no other screen.
  if (!pasteAsKeys && Buffer().HeadPasted()) Buffer().DropPasted();
  Buffer().DropStale(NowMs());
  return !Buffer().Empty();
}

KeyStroke ReadKeyStroke() {
  while (!KeyWaiting()) WaitInput(kTickMs);
  return Buffer().Pop();
}

void FlushTypeAhead() {
  scriptEventTaken = false;
  if (ScriptActive() || Headless()) {
    Buffer().Clear();
    return;
  }
  PumpTerminal(0);
  Buffer().EmptyOut(NowMs());
}

void EmptyTypeAhead() {
  scriptEventTaken = false;
  if (!ScriptActive() && !Headless()) PumpTerminal(0);
  Buffer().Clear();
}

void WaitTickOrInput() {
  Present();
  if (ScriptActive()) {
    ScriptWait();
    return;
  }
  if (Headless()) {
    ScriptEnded();  // no input can ever come
    return;
  }
  if (ClockFixed()) {
    PumpTerminal(kTickMs);
    HandleResize();
    return;
  }
  uint32_t start = BiosTicks();
  while (BiosTicks() == start) {
    if (PumpTerminal(MsToNextTick())) return;
    HandleResize();
  }
}

void WaitInput(int ms) {
  Present();
  if (ScriptActive()) {
    ScriptWait();
    return;
  }
  if (Headless()) {
    ScriptEnded();
    return;
  }
  PumpTerminal(ms);
  HandleResize();
}

void SetPasteAsKeys(bool on) {
  pasteAsKeys = on;
  if (!on) Buffer().DropPasted();
}

void SetQuitKey(KeyStroke key, const char* name) {
  quitKey = key;
  quitKeyName = name;
}

const char* QuitKeyName() { return quitKeyName; }

bool MouseReset() {
  MachineSegment& m = Machine();
  SetRawModeListener(TakeTypedBefore);
  const char* mouse = std::getenv("TAMBRIL_MOUSE");
  bool off = mouse && std::strcmp(mouse, "off") == 0;
  m.mousePresent = !off && (ScriptActive() || (!Headless() && Caps().mouse));
  // A reset driver knows no button as down: a release lost while another
  // program had the terminal must not swallow the next press.
  m.mouseButtons = 0;
  unseenPresses = 0;
  m.mousePresses[0] = m.mousePresses[1] = 0;
  // As a DOS mouse driver's reset: the whole screen, the pointer in its middle.
  m.mouseMinCol = 0;
  m.mouseMaxCol = kScreenCols - 1;
  m.mouseMinRow = 0;
  m.mouseMaxRow = static_cast<int16_t>(m.rows - 1);
  SetMousePosition(kScreenCols / 2, m.rows / 2);
  return m.mousePresent;
}

void MouseSetVisible(bool visible) { Machine().mouseVisible = visible && Machine().mousePresent; }

void MouseRead(uint8_t& buttons, int& col, int& row) {
  MachineSegment& m = Machine();
  if (ScriptActive()) {
    ScriptMouseRead();
  } else {
    PumpTerminal(0);
  }
  buttons = m.mouseButtons | unseenPresses;
  unseenPresses = 0;
  col = m.mouseCol;
  row = m.mouseRow;
}

void MouseSetPosition(int col, int row) { SetMousePosition(col, row); }

int MouseTakePresses(int button) {
  MachineSegment& m = Machine();
  if (button < 0 || button > 1) return 0;
  int presses = m.mousePresses[button];
  m.mousePresses[button] = 0;
  return presses;
}

void MouseSetRange(bool cols, int min, int max) {
  MachineSegment& m = Machine();
  if (min > max) std::swap(min, max);
  if (cols) {
    m.mouseMinCol = static_cast<int16_t>(std::clamp(min, 0, kScreenCols - 1));
    m.mouseMaxCol = static_cast<int16_t>(std::clamp(max, 0, kScreenCols - 1));
  } else {
    m.mouseMinRow = static_cast<int16_t>(std::clamp(min, 0, kMaxRows - 1));
    m.mouseMaxRow = static_cast<int16_t>(std::clamp(max, 0, kMaxRows - 1));
  }
  SetMousePosition(m.mouseCol, m.mouseRow);
}

}  // namespace host
