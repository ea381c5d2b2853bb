#include "tools/command/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "base/text.h"
#include "host/terminal/terminal.h"
#include "tools/command/interrupt.h"

namespace command {
namespace {

void MakeTerminalReady(int fd) {
  if (IsTerminal(fd)) host::EnterDosScreen();
}

// A read that a signal interrupts is tried again, unless the signal asks the
// command to stop.
ssize_t ReadRetrying(int fd, char* buffer, size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR && !InterruptPending());
  return got;
}

// Waits until fd can be read; false after `milliseconds` (negative: no
// limit) or when a signal asks the command to stop.
bool WaitReadable(int fd, int milliseconds) {
  pollfd wanted{fd, POLLIN, 0};
  for (;;) {
    int ready = poll(&wanted, 1, milliseconds);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR || InterruptPending()) return false;
  }
}

// One key from a terminal in normal mode: read it without line editing, then
// take the rest of an escape sequence so that it does not act as more keys.
KeyWait ReadTerminalKey(int fd, char& key, int milliseconds) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    if (!WaitReadable(fd, milliseconds))
      return InterruptPending() ? KeyWait::kEnd : KeyWait::kTimeout;
    return ReadRetrying(fd, &key, 1) == 1 ? KeyWait::kKey : KeyWait::kEnd;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  KeyWait result = KeyWait::kTimeout;
  if (WaitReadable(fd, milliseconds)) {
    result = ReadRetrying(fd, &key, 1) == 1 ? KeyWait::kKey : KeyWait::kEnd;
  } else if (InterruptPending()) {
    result = KeyWait::kEnd;
  }
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  tcsetattr(fd, TCSANOW, &raw);
  char rest[32];
  while (result == KeyWait::kKey && ReadRetrying(fd, rest, sizeof rest) > 0) {
  }
  tcsetattr(fd, TCSANOW, &saved);
  return result;
}

// The first letter of an answer typed on a line, in upper case ('\0' for
// none); false at the end of the input.
bool ReadAnswerLetter(const Streams& streams, std::string_view question, char& letter) {
  std::string answer;
  Say(streams, question);
  if (!ReadLine(streams, answer)) {
    SayLine(streams, "");
    return false;
  }
  std::string_view given = base::TrimBlanks(answer);
  letter = given.empty() ? '\0' : base::AsciiUpper(given.front());
  return true;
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
  return WaitForKey(streams, key, -1) == KeyWait::kKey;
}

KeyWait WaitForKey(const Streams& streams, char& key, int milliseconds) {
  MakeTerminalReady(streams.in);
  if (IsTerminal(streams.in)) return ReadTerminalKey(streams.in, key, milliseconds);
  if (milliseconds >= 0 && !WaitReadable(streams.in, milliseconds))
    return InterruptPending() ? KeyWait::kEnd : KeyWait::kTimeout;
  return ReadRetrying(streams.in, &key, 1) == 1 ? KeyWait::kKey : KeyWait::kEnd;
}

bool AskYesNo(const Streams& streams, std::string_view question) {
  char letter;
  while (ReadAnswerLetter(streams, question, letter)) {
    if (letter == 'Y') return true;
    if (letter == 'N') return false;
  }
  return false;
}

Answer AskYesNoAll(const Streams& streams, std::string_view question) {
  char letter;
  while (ReadAnswerLetter(streams, question, letter)) {
    if (letter == 'Y') return Answer::kYes;
    if (letter == 'N') return Answer::kNo;
    if (letter == 'A') return Answer::kAll;
  }
  return Answer::kNone;
}

char AskKey(const Streams& streams, std::string_view question, std::string_view keys) {
  Say(streams, question);
  for (;;) {
    char key;
    if (!ReadKey(streams, key)) {
      SayLine(streams, "");
      return '\0';
    }
    key = base::AsciiUpper(key);
    if (keys.find(key) != std::string_view::npos) {
      SayLine(streams, std::string(1, key));
      return key;
    }
  }
}

}  // namespace command
