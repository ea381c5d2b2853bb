/*
 * Moves the terminal between the user's normal mode, the drawn text screen and a raw view of the
 * main screen, and writes bytes to it. The state is kept in the machine segment as terminalRaw and
 * onDosScreen, and each real switch clears shownValid so that the presenter draws every cell
 * again. EnterTextScreen stores the leave sequences before it changes a mode, so GiveBackTerminal
 * can work from those stored bytes alone. When headless, nothing is written and no mode is set.
 */
#include "host/terminal/terminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/machine.h"
#include "host/session.h"
#include "host/terminal/terminal_caps.h"

namespace host {
namespace {

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1003l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr char kPasteOn[] = "\x1b[?2004h";
constexpr char kPasteOff[] = "\x1b[?2004l";

// Null until SetRawModeListener is called; SetRawMode tests it before the call.
void (*rawModeListener)() = nullptr;

// One write may take only part of the data, so the loop goes on from where it stopped. A signal's
// interruption is retried; any other error drops what is left, and the caller is not told.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Input modes off while raw: the terminal's own modes are put back.
std::string LeaveModes(const TerminalCaps& caps) {
  std::string s;
  if (caps.mouse) s += kMouseOff;
  if (caps.bracketedPaste) s += kPasteOff;
  return s;
}

// The screen as the user had it: attributes off, cursor shown in the
// terminal's own shape, autowrap on, the user's palette, main screen.
std::string LeaveScreen(const TerminalCaps& caps) {
  // Attributes go off first, so that the clearing below does not fill the screen with the last
  // pen's background.
  std::string s = "\x1b[0m";
  if (caps.cursorShapes) s += "\x1b[0 q";
  s += caps.showCursor;
  s += "\x1b[?7h";
  s += caps.resetPalette;
  // Without an alternate screen the frame is cleared away.
  s += caps.enterScreen.empty() ? "\x1b[H\x1b[2J" : caps.leaveScreen;
  return s;
}

std::string EnterScreen(const TerminalCaps& caps) {
  // The alternate screen comes first, so that the clear wipes that one and not the user's main
  // screen. Autowrap goes off so that a character in the last column does not wrap or scroll the
  // frame.
  std::string s = caps.enterScreen;
  s += caps.enableLineDrawing;
  s += "\x1b[?7l";
  s += caps.hideCursor;
  s += caps.setPalette;
  s += "\x1b[0m\x1b[2J";
  if (caps.mouse) s += kMouseOn;
  if (caps.bracketedPaste) s += kPasteOn;
  return s;
}

// Keeps what gives the terminal back in the machine, for any program of the
// session that has to do it on its way out.
void StoreLeaveSequences(MachineSegment& m, const TerminalCaps& caps) {
  std::string modes = LeaveModes(caps);
  std::string text = modes + LeaveScreen(caps);
  // Each length is capped at its array's size, which keeps the copy inside the segment.
  m.leaveRawLength = static_cast<uint16_t>(std::min(modes.size(), sizeof m.leaveRaw));
  std::memcpy(m.leaveRaw, modes.data(), m.leaveRawLength);
  m.leaveTextLength = static_cast<uint16_t>(std::min(text.size(), sizeof m.leaveText));
  std::memcpy(m.leaveText, text.data(), m.leaveTextLength);
}

void SetRawMode(MachineSegment& m) {
  // The user's settings are read only while none are saved; a later entry must not replace them
  // with modes set since.
  if (!m.savedTermiosValid && tcgetattr(STDIN_FILENO, &m.savedTermios) == 0)
    m.savedTermiosValid = 1;
  struct termios raw = m.savedTermios;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_iflag |= IGNBRK;  // Ctrl-Break is never a signal either
  // Without output processing a line feed keeps its column, which RowMove in cursor_motion.cpp
  // counts on when it sends '\n' to go down.
  raw.c_oflag &= ~OPOST;
  // With ISIG off, Ctrl-C and Ctrl-Z arrive as bytes to read instead of raising signals.
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  // A read waits for at least one byte, with no time limit.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  m.terminalRaw = 1;
  if (rawModeListener) rawModeListener();
}

int EnvNumber(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : 0;
}

}  // namespace

// Decided at the first call and kept for the process, so later changes to the environment have no
// effect. Input and output must both be a tty.
bool Headless() {
  static int headless = -1;
  if (headless < 0) {
    const char* display = std::getenv("TAMBRIL_DISPLAY");
    bool none = display && std::strcmp(display, "none") == 0;
    headless = none || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO);
  }
  return headless != 0;
}

int TerminalFd() { return Headless() ? -1 : STDOUT_FILENO; }

void GiveBackTerminal() {
  int fd = TerminalFd();
  if (fd < 0) return;
  MachineSegment& m = Machine();
  // leaveText already starts with the bytes of leaveRaw, so one of them is enough. In normal mode
  // on the main screen neither is sent, which makes a second call harmless.
  if (!m.onDosScreen) {
    WriteAll(fd, m.leaveText, m.leaveTextLength);
  } else if (m.terminalRaw) {
    WriteAll(fd, m.leaveRaw, m.leaveRawLength);
  }
  if (m.terminalRaw && m.savedTermiosValid) tcsetattr(STDIN_FILENO, TCSANOW, &m.savedTermios);
  m.terminalRaw = 0;
  m.onDosScreen = 1;
  m.shownValid = 0;
}

void EnterTextScreen() {
  int fd = TerminalFd();
  if (fd < 0 || !InForeground()) return;
  MachineSegment& m = Machine();
  if (m.terminalRaw && !m.onDosScreen) return;
  const TerminalCaps& caps = Caps();
  StoreLeaveSequences(m, caps);
  // Raw mode may already be on, when the text screen is taken back from ShowDosScreenRaw.
  if (!m.terminalRaw) SetRawMode(m);
  std::string enter = EnterScreen(caps);
  WriteAll(fd, enter.data(), enter.size());
  m.onDosScreen = 0;
  m.shownValid = 0;
  // EnterScreen has just hidden the cursor, and the presenter must know that to show it again.
  m.shownCursorVisible = 0;
  UpdateTerminalSize();
}

void EnterDosScreen() {
  MachineSegment& m = Machine();
  if (TerminalFd() < 0) {
    m.onDosScreen = 1;
    return;
  }
  if (!m.terminalRaw && m.onDosScreen) return;
  // GiveBackTerminal does not ask about the foreground itself, so the test is made here.
  if (InForeground()) GiveBackTerminal();
}

void ShowDosScreenRaw() {
  int fd = TerminalFd();
  MachineSegment& m = Machine();
  if (fd < 0) {
    m.onDosScreen = 1;
    return;
  }
  if (!InForeground() || (m.onDosScreen && m.terminalRaw)) return;
  if (!m.terminalRaw) {
    // Continued after a stop on this screen: raw again, mouse and paste on.
    StoreLeaveSequences(m, Caps());
    SetRawMode(m);
    std::string modes;
    if (Caps().mouse) modes += kMouseOn;
    if (Caps().bracketedPaste) modes += kPasteOn;
    WriteAll(fd, modes.data(), modes.size());
  } else {
    // Only the screen is left, not the input modes: mouse and paste reports stay on.
    std::string show = LeaveScreen(Caps());
    WriteAll(fd, show.data(), show.size());
  }
  m.onDosScreen = 1;
  m.shownValid = 0;
}

bool UpdateTerminalSize() {
  int fd = TerminalFd();
  if (fd < 0) return false;
  struct winsize size = {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return false;
  int cols = size.ws_col, rows = size.ws_row;
  if (cols == 0 || rows == 0) {
    // A terminal of unknown size (a serial line, stty rows 0 cols 0).
    cols = EnvNumber("COLUMNS");
    rows = EnvNumber("LINES");
    // Both numbers must be usable or neither is taken: LINES=50 without COLUMNS falls through to
    // the terminfo entry, and an entry that lacks a size (-1) to 80 x 25.
    if (cols <= 0 || rows <= 0) {
      cols = Caps().entryCols;
      rows = Caps().entryRows;
    }
    if (cols <= 0 || rows <= 0) {
      cols = kScreenCols;
      rows = 25;
    }
  }
  MachineSegment& m = Machine();
  bool changed = m.termCols != cols || m.termRows != rows;
  m.termCols = static_cast<uint16_t>(cols);
  m.termRows = static_cast<uint16_t>(rows);
  // A new size moves the centred screen, so the cells recorded as shown no longer stand where they
  // did.
  if (changed) m.shownValid = 0;
  return changed;
}

void SetRawModeListener(void (*listener)()) { rawModeListener = listener; }

void TerminalWrite(const char* data, size_t size) {
  int fd = TerminalFd();
  // Output is dropped, not queued, while the program is in the background.
  if (fd >= 0 && InForeground()) WriteAll(fd, data, size);
}

}  // namespace host
