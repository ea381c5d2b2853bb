/*
 * Switches the terminal between a raw, mouse-reporting text screen and the normal main screen, and
 * restores it when the program exits or a fatal signal arrives. The state lives in the machine
 * segment: terminalRaw and onDosScreen decide which switches still have work to do, and clearing
 * shownValid marks the displayed picture as no longer known. Entering the text screen installs the
 * exit and signal guards before it changes any mode. When headless, nothing is written to the
 * terminal.
 */
#include "host/terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "host/machine.h"

namespace host {
namespace {

// Sequences that give the terminal back: attributes off, mouse reporting
// off, cursor shown in the terminal's own shape, autowrap on, main screen.
constexpr char kLeaveText[] =
    "\x1b[0m\x1b[?1003l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?2004l\x1b[0 q\x1b[?25h\x1b[?7h"
    "\x1b[?1049l";
// Autowrap is off so that a character in the last column does not move the cursor to the next
// line.
constexpr char kEnterText[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[2J";
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";

bool guarded = false;

// Only the exact value "off" disables the mouse; unset, empty or "OFF" leaves it on.
bool MouseWanted() {
  const char* mouse = std::getenv("TAMBRIL_MOUSE");
  return !(mouse && std::strcmp(mouse, "off") == 0);
}

// A write may take only part of the data, so the loop advances until nothing is left. An
// interrupted write is retried; any other error drops the rest silently.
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

// Safe in a signal handler: write and tcsetattr only.
void GiveBackTerminal() {
  int fd = TerminalFd();
  if (fd < 0) return;
  MachineSegment& m = Machine();
  // After ShowDosScreenRaw both flags are 1: the main screen shows, but mouse reporting is still
  // on, so terminalRaw alone must trigger the sequence.
  if (m.terminalRaw || !m.onDosScreen) WriteAll(fd, kLeaveText, sizeof kLeaveText - 1);
  if (m.savedTermiosValid) tcsetattr(STDIN_FILENO, TCSANOW, &m.savedTermios);
  m.terminalRaw = 0;
  m.onDosScreen = 1;
  m.shownValid = 0;
}

void OnFatalSignal(int sig) {
  GiveBackTerminal();
  RemoveOwnedMachineFile();
  // The signal is blocked while its handler runs, so the raised one arrives on return and ends the
  // program by default action, leaving the parent the true cause of death.
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnExit() {
  // A child of the session leaves the terminal to its parent, which goes on
  // drawing; the first program gives it back.
  if (OwnsMachine()) GiveBackTerminal();
}

}  // namespace

bool Headless() {
  // -1 means undecided; the answer is fixed at the first call, so later changes to the environment
  // or descriptors have no effect.
  static int headless = -1;
  if (headless < 0) {
    const char* display = std::getenv("TAMBRIL_DISPLAY");
    bool none = display && std::strcmp(display, "none") == 0;
    headless = none || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO);
  }
  return headless != 0;
}

int TerminalFd() { return Headless() ? -1 : STDOUT_FILENO; }

bool TerminalWantsMono() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour && *noColour) return true;
  if (Headless()) return false;
  int err = 0;
  // With an error pointer given, setupterm returns on an unknown terminal instead of printing a
  // message and exiting.
  if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
  int colours = tigetnum(const_cast<char*>("colors"));
  // A negative count means the capability is absent, which does not count as mono: -1 gives false,
  // 2 gives true, 8 gives false.
  return colours >= 0 && colours < 8;
}

void GuardTerminal() {
  if (guarded) return;
  guarded = true;
  std::atexit(OnExit);
  struct sigaction fatal = {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                  SIGXCPU, SIGXFSZ})
    sigaction(sig, &fatal, nullptr);
  // A printer command or pipe that goes away is a write error, not an end.
  signal(SIGPIPE, SIG_IGN);
}

void EnterTextScreen() {
  int fd = TerminalFd();
  if (fd < 0) return;
  MachineSegment& m = Machine();
  if (m.terminalRaw && !m.onDosScreen) return;
  GuardTerminal();
  // Saved once per segment, so that a later entry cannot record raw mode as the state to restore.
  if (!m.savedTermiosValid && tcgetattr(STDIN_FILENO, &m.savedTermios) == 0)
    m.savedTermiosValid = 1;
  struct termios raw = m.savedTermios;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_iflag |= IGNBRK;  // Ctrl-Break is never a signal either
  raw.c_oflag &= ~OPOST;
  // Without ISIG, Ctrl-C and Ctrl-Z arrive as input bytes rather than signals.
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  WriteAll(fd, kEnterText, sizeof kEnterText - 1);
  if (MouseWanted()) WriteAll(fd, kMouseOn, sizeof kMouseOn - 1);
  m.terminalRaw = 1;
  m.onDosScreen = 0;
  m.shownValid = 0;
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
  GiveBackTerminal();
}

void ShowDosScreenRaw() {
  int fd = TerminalFd();
  MachineSegment& m = Machine();
  if (fd < 0 || m.onDosScreen) {
    m.onDosScreen = 1;
    return;
  }
  // Mouse reporting and terminalRaw stay on, so EnterTextScreen does not return early next time.
  constexpr char kShowMain[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";
  WriteAll(fd, kShowMain, sizeof kShowMain - 1);
  m.onDosScreen = 1;
  m.shownValid = 0;
}

bool UpdateTerminalSize() {
  int fd = TerminalFd();
  if (fd < 0) return false;
  struct winsize size = {};
  // A failed query or zero width keeps the last known size.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
  MachineSegment& m = Machine();
  bool changed = m.termCols != size.ws_col || m.termRows != size.ws_row;
  m.termCols = size.ws_col;
  m.termRows = size.ws_row;
  if (changed) m.shownValid = 0;
  return changed;
}

void TerminalWrite(const char* data, size_t size) {
  int fd = TerminalFd();
  if (fd >= 0) WriteAll(fd, data, size);
}

}  // namespace host
