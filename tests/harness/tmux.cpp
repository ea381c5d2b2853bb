#include "tests/harness/tmux.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "host/presenter.h"

namespace harness {
namespace {

// The test's own headless session must not leak into the terminal's.
const std::string kCleanSession =
    "env -u TAMBRIL_DISPLAY -u TAMBRIL_SCRIPT -u TAMBRIL_MACHINE -u TAMBRIL_CLOCK -u TAMBRIL_BEEP "
    "-u TAMBRIL_DRIVES sh -c ";

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

const std::map<std::string, uint8_t>& Utf8ToCp437() {
  static const std::map<std::string, uint8_t> table = [] {
    std::map<std::string, uint8_t> t;
    for (int ch = 255; ch >= 0; --ch)
      t[host::Cp437ToUtf8(static_cast<uint8_t>(ch))] = static_cast<uint8_t>(ch);
    t[" "] = ' ';
    return t;
  }();
  return table;
}

// Terminal colour order back to PC colour order.
constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
  int fg = 7, bg = 0;
  bool blink = false;
};

void ApplySgr(const std::string& params, Pen& pen) {
  std::vector<int> codes;
  int value = 0;
  bool any = false;
  for (char c : params + ";") {
    if (c == ';' || c == ':') {
      codes.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    if (c == 0)
      pen = Pen{};
    else if (c >= 30 && c <= 37)
      pen.fg = kPc[c - 30];
    else if (c >= 90 && c <= 97)
      pen.fg = kPc[c - 90] + 8;
    else if (c == 39)
      pen.fg = 7;
    else if (c >= 40 && c <= 47)
      pen.bg = kPc[c - 40];
    else if (c >= 100 && c <= 107)
      pen.bg = kPc[c - 100] + 8;
    else if (c == 49)
      pen.bg = 0;
    else if (c == 5)
      pen.blink = true;
    else if (c == 25)
      pen.blink = false;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      int n = codes[i + 2];
      int pc = n < 8 ? kPc[n] : n < 16 ? kPc[n - 8] + 8 : 7;
      (c == 38 ? pen.fg : pen.bg) = pc;
      i += 2;
    }
  }
}

}  // namespace

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

bool TmuxAvailable() {
  return access("/usr/bin/tmux", X_OK) == 0 || access("/usr/local/bin/tmux", X_OK) == 0;
}

Tmux::Tmux(const std::string& command, int cols, int rows) {
  static int count = 0;
  name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(++count);
  socket_ = "tambril-test-" + name_;
  Run("-f /dev/null new-session -d -s " + name_ + " -x " + std::to_string(cols) + " -y " +
      std::to_string(rows) + " " + ShellQuote(kCleanSession + ShellQuote(command)));
  Run("set-option -t " + name_ + " status off");
  Run("set-option -t " + name_ + " remain-on-exit on");
}

Tmux::~Tmux() { Run("kill-server"); }

std::string Tmux::Run(const std::string& args) {
  return Capture("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void Tmux::SendKeys(const std::vector<std::string>& keys) {
  std::string args = "send-keys -t " + name_;
  for (const std::string& k : keys) args += " " + ShellQuote(k);
  Run(args);
}

void Tmux::Resize(int cols, int rows) {
  Run("resize-window -t " + name_ + " -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::vector<std::string> Tmux::Lines() {
  std::string text = Run("capture-pane -p -t " + name_);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

std::vector<host::Cell> Tmux::Cells() {
  std::string text = Run("capture-pane -p -e -N -t " + name_);
  std::vector<host::Cell> cells;
  Pen pen;
  std::vector<host::Cell> row;
  auto endRow = [&] {
    row.resize(host::kScreenCols, host::Cell{' ', 7});
    cells.insert(cells.end(), row.begin(), row.end());
    row.clear();
  };
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      size_t end = i + 2;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7e)) ++end;
      if (end < text.size() && text[end] == 'm') ApplySgr(text.substr(i + 2, end - i - 2), pen);
      i = end + 1;
      continue;
    }
    if (c == '\n') {  // tmux carries the colours on into the next line
      endRow();
      ++i;
      continue;
    }
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::string glyph = text.substr(i, length);
    i += length;
    auto found = Utf8ToCp437().find(glyph);
    uint8_t ch = found == Utf8ToCp437().end() ? '?' : found->second;
    uint8_t attr =
        static_cast<uint8_t>(pen.fg | (pen.bg & 7) << 4 | (pen.blink || pen.bg > 7 ? 0x80 : 0));
    row.push_back({ch, attr});
  }
  if (!row.empty()) endRow();
  return cells;
}

std::string Tmux::Query(const std::string& format) {
  std::string out = Run("display-message -p -t " + name_ + " " + ShellQuote(format));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool Tmux::WaitFor(const std::string& text, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& line : Lines())
      if (line.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool Tmux::WaitUntil(const std::string& format, const std::string& value, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Query(format) == value) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace harness
