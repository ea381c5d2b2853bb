#include "tools/command/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "base/text.h"
#include "host/terminal.h"

namespace command {
namespace {

void MakeTerminalReady(int fd) {
  if (IsTerminal(fd)) host::EnterDosScreen();
}

ssize_t ReadRetrying(int fd, char* buffer, size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// One key from a terminal in normal mode: read it without line editing, then
// take the rest of an escape sequence so that it does not act as more keys.
bool ReadTerminalKey(int fd, char& key) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return ReadRetrying(fd, &key, 1) == 1;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  bool ok = ReadRetrying(fd, &key, 1) == 1;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  tcsetattr(fd, TCSANOW, &raw);
  char rest[32];
  while (ok && ReadRetrying(fd, rest, sizeof rest) > 0) {
  }
  tcsetattr(fd, TCSANOW, &saved);
  return ok;
}

}  // namespace

bool IsTerminal(int fd) { return isatty(fd) == 1; }

void PrepareOutput(const Streams& streams) { MakeTerminalReady(streams.out); }

void Say(const Streams& streams, std::string_view text) {
  if (text.empty()) return;
  MakeTerminalReady(streams.out);
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t done = write(streams.out, data, left);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A full disk or a closed output loses the rest, and says so later.
      if (streams.writeError && *streams.writeError == 0) {
        *streams.writeError = done < 0 ? errno : ENOSPC;
      }
      return;
    }
    data += done;
    left -= static_cast<size_t>(done);
  }
}

void SayLine(const Streams& streams, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Say(streams, line);
}

bool ReadLine(const Streams& streams, std::string& line) {
  MakeTerminalReady(streams.in);
  line.clear();
  bool any = false;
  char c;
  while (ReadRetrying(streams.in, &c, 1) == 1) {
    any = true;
    if (c == '\n') return true;
    if (c != '\r') line += c;
  }
  return any;
}

bool ReadKey(const Streams& streams, char& key) {
  MakeTerminalReady(streams.in);
  if (IsTerminal(streams.in)) return ReadTerminalKey(streams.in, key);
  return ReadRetrying(streams.in, &key, 1) == 1;
}

bool AskYesNo(const Streams& streams, std::string_view question) {
  std::string answer;
  for (;;) {
    Say(streams, question);
    if (!ReadLine(streams, answer)) {
      SayLine(streams, "");
      return false;
    }
    std::string_view given = base::TrimBlanks(answer);
    char c = given.empty() ? '\0' : base::AsciiUpper(given.front());
    if (c == 'Y') return true;
    if (c == 'N') return false;
  }
}

}  // namespace command
