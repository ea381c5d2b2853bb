#include "host/bios_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

#include "host/clock.h"
#include "host/input_script.h"
#include "host/machine.h"
#include "host/presenter.h"
#include "host/terminal.h"

namespace host {
namespace {

constexpr size_t kTypeAheadSize = 15;  // the BIOS buffer's room
constexpr int kTickMs = 55;
constexpr int kStallLimit = 3;

std::deque<KeyStroke> typeAhead;
// A scripted session gives one event per wait, as a hand would: a click and
// the key after it never arrive in the same pass.
bool scriptEventTaken = false;
// Buttons pressed since the last reading: a click whose press and release
// came in one read still shows as held to that reading.
uint8_t unseenPresses = 0;
std::unique_ptr<KeyDecoder> decoder;
volatile sig_atomic_t resized = 0;

void OnResize(int) { resized = 1; }

KeyDecoder& Decoder() {
  if (!decoder) {
    decoder = std::make_unique<KeyDecoder>();
    struct sigaction action = {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
  }
  return *decoder;
}

void Push(KeyStroke key) {
  if (typeAhead.size() < kTypeAheadSize) typeAhead.push_back(key);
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

void Deliver(const InputEvent& e) {
  if (e.kind == InputEvent::kKey) {
    Push(e.key);
    return;
  }
  if (!Machine().mousePresent) return;
  SetMousePosition(e.mouse.col, e.mouse.row);
  SetMouseButtons(e.mouse.buttons);
}

void Drain() {
  InputEvent e;
  while (Decoder().Next(e)) Deliver(e);
}

bool ReadTerminal(int timeoutMs) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int ready = poll(&p, 1, timeoutMs);
  if (ready <= 0 || !(p.revents & POLLIN)) return false;
  uint8_t bytes[256];
  ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  if (got <= 0) return false;
  Decoder().Feed(bytes, static_cast<size_t>(got));
  return true;
}

// Takes what the terminal sent, waiting up to timeoutMs for the first byte;
// true when something arrived.
bool PumpTerminal(int timeoutMs) {
  if (Headless()) return false;
  bool any = ReadTerminal(timeoutMs);
  while (any && Decoder().HasPartial()) {
    if (!ReadTerminal(kEscapeTimeoutMs)) Decoder().ExpireEscape();
  }
  Drain();
  return any;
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
  if (!typeAhead.empty()) return true;
  if (ScriptActive()) {
    if (scriptEventTaken) return false;
    ScriptEvent e = PeekScript();
    if (e.kind != ScriptEvent::kKey) return false;
    Push({static_cast<uint8_t>(e.a), static_cast<uint8_t>(e.b)});
    TakeScript();
    scriptEventTaken = true;
    return true;
  }
  PumpTerminal(0);
  return !typeAhead.empty();
}

KeyStroke ReadKeyStroke() {
  while (!KeyWaiting()) WaitInput(kTickMs);
  KeyStroke key = typeAhead.front();
  typeAhead.pop_front();
  return key;
}

void FlushTypeAhead() {
  typeAhead.clear();
  scriptEventTaken = false;
  if (ScriptActive() || Headless()) return;
  if (decoder) decoder->Clear();
  tcflush(STDIN_FILENO, TCIFLUSH);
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

bool MouseReset() {
  MachineSegment& m = Machine();
  const char* mouse = std::getenv("TAMBRIL_MOUSE");
  bool off = mouse && std::strcmp(mouse, "off") == 0;
  m.mousePresent = !off && (ScriptActive() || !Headless());
  // A reset driver knows no button as down: a release lost while another
  // program had the terminal must not swallow the next press.
  m.mouseButtons = 0;
  unseenPresses = 0;
  m.mousePresses[0] = m.mousePresses[1] = 0;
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
