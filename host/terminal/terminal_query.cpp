/*
 * Writes two questions to the terminal in one go and sorts what comes back on standard input into
 * answers and other input. AskTerminal appends each read to a pending buffer and has
 * ParseTerminalAnswers work through it, until the device attributes have come or the time is up;
 * HasSixel then searches the parameters collected. ReadTerminalSize is independent of this
 * exchange and asks the kernel.
 */
#include "host/terminal/terminal_query.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "host/terminal/terminal.h"

namespace host {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kQuestions[] = "\x1b[14t\x1b[c";

bool IsParam(char b) { return (b >= '0' && b <= '9') || b == ';' || b == '?'; }

// Numbers of a parameter string such as "?64;4;22".
std::vector<int> Numbers(std::string_view text) {
  // An empty field counts as 0, but a semicolon at the end adds nothing: ";5" gives 0 and 5, "5;"
  // gives 5 alone. The question mark is skipped.
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char b : text) {
    if (b >= '0' && b <= '9') {
      // The cap keeps a long run of digits from overflowing the int.
      value = std::min(value * 10 + (b - '0'), 1000000);
      any = true;
    } else if (b == ';') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  if (any) numbers.push_back(value);
  return numbers;
}

long NowMs() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

void ParseTerminalAnswers(std::string& pending, TerminalAnswers& answers) {
  size_t i = 0;
  while (i < pending.size()) {
    if (pending[i] != kEsc) {
      answers.otherInput += pending[i++];
      continue;
    }
    if (i + 1 >= pending.size()) break;  // a lone Esc so far
    if (pending[i + 1] != '[') {
      // Only the Esc is passed on, since the byte after it may be an Esc that begins a sequence of
      // its own.
      answers.otherInput += pending[i++];
      continue;
    }
    size_t end = i + 2;
    while (end < pending.size() && IsParam(pending[end])) ++end;
    if (end >= pending.size()) break;  // unfinished
    std::string_view params(pending.data() + i + 2, end - i - 2);
    char final = pending[end];
    if (final == 'c' && !params.empty() && params[0] == '?') {
      answers.attributes = Numbers(params);
      answers.answered = true;
    } else if (final == 't' && !params.empty() && params[0] != '?') {
      std::vector<int> numbers = Numbers(params);
      if (numbers.size() == 3 && numbers[0] == 4) {
        // The height comes first: CSI 4;480;640 t is 480 pixels high and 640 wide.
        answers.textHeightPixels = numbers[1];
        answers.textWidthPixels = numbers[2];
      }
    } else {
      answers.otherInput.append(pending, i, end + 1 - i);  // a key or a mouse report
    }
    i = end + 1;
  }
  pending.erase(0, i);
}

TerminalAnswers AskTerminal(int timeoutMs) {
  TerminalAnswers answers;
  int out = TerminalFd();
  if (out < 0) return answers;
  TerminalWrite(kQuestions, sizeof kQuestions - 1);
  std::string pending;
  long deadline = NowMs() + timeoutMs;
  while (!answers.answered) {
    long left = deadline - NowMs();
    if (left <= 0) break;
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    // A timeout or an interrupting signal leads back to the deadline check, so the wait as a whole
    // stays bounded.
    if (poll(&p, 1, static_cast<int>(left)) <= 0 || !(p.revents & POLLIN)) continue;
    char bytes[256];
    ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) break;
    pending.append(bytes, static_cast<size_t>(got));
    ParseTerminalAnswers(pending, answers);
  }
  answers.otherInput += pending;  // what never finished is input too
  return answers;
}

bool HasSixel(const TerminalAnswers& answers) {
  const std::vector<int>& a = answers.attributes;
  // The first number is the terminal's class; the features follow it.
  return a.size() > 1 && std::find(a.begin() + 1, a.end(), 4) != a.end();
}

bool ReadTerminalSize(TerminalSize& size) {
  int fd = TerminalFd();
  if (fd < 0) return false;
  struct winsize w = {};
  // Zero columns means the kernel has no size for this terminal; the caller's `size` is then left
  // untouched.
  if (ioctl(fd, TIOCGWINSZ, &w) != 0 || w.ws_col == 0) return false;
  size.cols = w.ws_col;
  size.rows = w.ws_row;
  size.widthPixels = w.ws_xpixel;
  size.heightPixels = w.ws_ypixel;
  return true;
}

}  // namespace host
