// keyprobe OUTPUT [--any-motion]
//
// Reads the terminal in raw mode with mouse reporting and bracketed paste on,
// decodes what arrives, and writes one line per event to OUTPUT:
//   key ch=0 scan=59
//   mouse col=9 row=4 buttons=1
// It starts with a line "ready" and ends with "end" when Ctrl-] arrives (or
// the terminal closes), and always gives the terminal back as it found it.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/keyboard/key_decoder.h"
#include "tests/harness/whole_file.h"

namespace {

constexpr int kTerminal = STDIN_FILENO;
constexpr uint8_t kSentinel = 29;  // Ctrl-]

termios saved;
volatile sig_atomic_t modesOn = 0;
const char* mouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
const char* mouseAnyOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[?2004h";
const char* modesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

void WriteAll(const char* s) {
  size_t left = std::strlen(s);
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, s, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    s += n;
    left -= size_t(n);
  }
}

// Only async-signal-safe calls: it also runs from the signal handler.
void RestoreTerminal() {
  if (!modesOn) return;
  WriteAll(modesOff);
  tcsetattr(kTerminal, TCSANOW, &saved);
  modesOn = 0;
}

void OnSignal(int sig) {
  RestoreTerminal();
  _exit(128 + sig);
}

bool EnterRawMode(bool anyMotion) {
  if (tcgetattr(kTerminal, &saved) != 0) return false;
  termios raw = saved;
  raw.c_iflag &=
      ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(sig, OnSignal);
  if (tcsetattr(kTerminal, TCSANOW, &raw) != 0) return false;
  modesOn = 1;
  WriteAll(anyMotion ? mouseAnyOn : mouseOn);
  return true;
}

// The log so far, rewritten whole (aside, then renamed) after each batch:
// the test that waits for its lines never reads half of one.
struct Log {
  std::string path, text;
  bool Add(const std::string& line) {
    text += line + "\n";
    return harness::WriteWhole(path, text);
  }
};

// Writes the events decoded so far; false once the sentinel key came.
bool Report(host::KeyDecoder& decoder, Log& out) {
  host::InputEvent e;
  bool going = true;
  std::string lines;
  while (decoder.Next(e)) {
    if (e.kind == host::InputEvent::kKey) {
      lines += "key ch=" + std::to_string(e.key.ch) + " scan=" + std::to_string(e.key.scan) + "\n";
      if (e.key.ch == kSentinel) going = false;
    } else {
      lines += "mouse col=" + std::to_string(e.mouse.col) + " row=" + std::to_string(e.mouse.row) +
               " buttons=" + std::to_string(e.mouse.buttons) + "\n";
    }
  }
  if (!lines.empty()) {
    lines.pop_back();
    out.Add(lines);
  }
  return going;
}

void Probe(host::KeyDecoder& decoder, Log& out) {
  for (;;) {
    pollfd p = {kTerminal, POLLIN, 0};
    int ready = poll(&p, 1, decoder.HasPartial() ? host::kEscapeTimeoutMs : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return;
    if (ready == 0) {
      decoder.ExpireEscape();
    } else {
      uint8_t bytes[256];
      ssize_t got = read(kTerminal, bytes, sizeof bytes);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return;  // the terminal went away
      decoder.Feed(bytes, size_t(got));
    }
    if (!Report(decoder, out)) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--any-motion") != 0) || argc > 3) {
    std::fprintf(stderr, "usage: keyprobe OUTPUT [--any-motion]\n");
    return 2;
  }
  if (!isatty(kTerminal)) {
    std::fprintf(stderr, "keyprobe: standard input is not a terminal\n");
    return 2;
  }
  Log out{argv[1], ""};
  host::KeyDecoder decoder;
  if (!EnterRawMode(argc == 3)) {
    std::fprintf(stderr, "keyprobe: cannot set the terminal raw: %s\n", std::strerror(errno));
    RestoreTerminal();
    return 2;
  }
  if (!out.Add("ready")) {
    RestoreTerminal();
    std::fprintf(stderr, "keyprobe: cannot write %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  Probe(decoder, out);
  RestoreTerminal();
  out.Add("end");
  return 0;
}
