/*
 * Runs a command in a real terminal, a detached tmux session, and reads back what it shows. Each
 * Tmux object has a server of its own, started by the constructor and killed by the destructor,
 * and its methods reach it through Run, which calls the tmux client in a shell. Cells and Styles
 * walk the same styled capture, one turning it into PC characters and attributes, the other into
 * lists of SGR codes. The program draws in its own time, so WaitFor and WaitUntil poll until the
 * expected state appears.
 */
#include "tests/harness/tmux.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "host/terminal/presenter.h"
#include "host/terminal/terminal_caps.h"

namespace harness {
namespace {

// The test's own headless session must not leak into the terminal's.
const std::string kCleanSession =
    "env -u TAMBRIL_DISPLAY -u TAMBRIL_SCRIPT -u TAMBRIL_MACHINE -u TAMBRIL_CLOCK -u TAMBRIL_BEEP "
    "-u TAMBRIL_DRIVES -u TAMBRIL_PALETTE -u TAMBRIL_ESCDELAY -u COLORTERM -u NO_COLOR "
    "LC_ALL=C.UTF-8 sh -c ";

// Returns only what the command prints; its exit status is dropped, and a command that cannot be
// started gives an empty string.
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
    // Counting down lets the lowest code win where several share one glyph.
    for (int ch = 255; ch >= 0; --ch)
      t[host::Cp437ToUtf8(static_cast<uint8_t>(ch))] = static_cast<uint8_t>(ch);
    // Set last, so that a space on the screen reads back as 32 even if a lower code is also shown
    // as one.
    t[" "] = ' ';
    return t;
  }();
  return table;
}

// Terminal colour order back to PC colour order.
constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Colours are in PC order, 0 to 15. The starting values, light grey on black, also stand for the
// terminal's default colours (codes 39 and 49).
struct Pen {
  int fg = 7, bg = 0;
  bool blink = false;
};

// The parameters of an SGR sequence; an empty one is 0.
std::vector<int> SgrCodes(const std::string& params) {
  std::vector<int> codes;
  int value = 0;
  bool any = false;
  // The added ";" closes the last parameter: "1;;31" gives 1, 0, 31, and an empty list gives a
  // single 0, the reset. A colon separates too, so "38:5:9" reads like "38;5;9".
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
  return codes;
}

// Walks capture-pane -e output: the codes of each SGR sequence, each
// character (its UTF-8 bytes), each line end. The pen carries on over line
// ends: capture-pane sets only what changes.
template <typename OnSgr, typename OnGlyph, typename OnLineEnd>
void WalkStyled(const std::string& text, OnSgr sgr, OnGlyph glyph, OnLineEnd lineEnd) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      // A sequence runs to its first byte from 0x40 to 0x7e. Those that end in anything but 'm'
      // are skipped without a call.
      size_t end = i + 2;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7e)) ++end;
      if (end < text.size() && text[end] == 'm') sgr(SgrCodes(text.substr(i + 2, end - i - 2)));
      i = end + 1;
      continue;
    }
    if (c == '\n') {
      lineEnd();
      ++i;
      continue;
    }
    // The first byte tells the length of a UTF-8 character: 0xE2 starts one of 3 bytes.
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    glyph(text.substr(i, length));
    i += length;
  }
}

// The attributes in force as a canonical parameter list ("1;7;33").
struct Style {
  bool bold = false, dim = false, underline = false, blink = false, reverse = false, hidden = false;
  std::string fg, bg;

  void Apply(const std::vector<int>& codes) {
    for (size_t i = 0; i < codes.size(); ++i) {
      int c = codes[i];
      if (c == 0) *this = Style{};
      if (c == 1) bold = true;
      if (c == 2) dim = true;
      if (c == 4) underline = true;
      if (c == 5) blink = true;
      if (c == 7) reverse = true;
      if (c == 8) hidden = true;
      // SGR has one code to end both bold and dim.
      if (c == 22) bold = dim = false;
      if (c == 24) underline = false;
      if (c == 25) blink = false;
      if (c == 27) reverse = false;
      if (c == 28) hidden = false;
      if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) fg = std::to_string(c);
      if (c == 39) fg.clear();
      if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) bg = std::to_string(c);
      if (c == 49) bg.clear();
      if ((c == 38 || c == 48) && i + 1 < codes.size()) {
        // An extended colour is taken whole, 2 more codes for a palette index and 4 for RGB.
        // Stepping over them keeps the 5 in "38;5;9" from being read as blink.
        size_t n = codes[i + 1] == 5 ? 2 : codes[i + 1] == 2 ? 4 : 0;
        std::string colour = std::to_string(c);
        for (size_t k = 1; k <= n && i + k < codes.size(); ++k)
          colour += ";" + std::to_string(codes[i + k]);
        (c == 38 ? fg : bg) = colour;
        i += n;
      }
    }
  }
  std::string Text() const {
    std::string s;
    // Attributes are added in a fixed order, so equal styles give equal strings however they were
    // set: 33 and then 1 still gives "1;33".
    auto add = [&](const std::string& p) { s += (s.empty() ? "" : ";") + p; };
    if (bold) add("1");
    if (dim) add("2");
    if (underline) add("4");
    if (blink) add("5");
    if (reverse) add("7");
    if (hidden) add("8");
    if (!fg.empty()) add(fg);
    if (!bg.empty()) add(bg);
    return s;
  }
};

// Follows colours and blink only; bold, reverse and the other attributes leave the pen as it is.
// Code 31, the terminal's red, becomes kPc[1] = 4, the PC's red.
void ApplySgr(const std::vector<int>& codes, Pen& pen) {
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
      // Index 9 gives kPc[1] + 8 = 12. Indexes from 16 up have no PC colour here and become 7.
      int pc = n < 8 ? kPc[n] : n < 16 ? kPc[n - 8] + 8 : 7;
      (c == 38 ? pen.fg : pen.bg) = pc;
      i += 2;
    } else if ((c == 38 || c == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      // 24-bit colour: the PC colour of that value.
      int pc = 7;
      // Only an exact match with the palette counts; another value stays 7.
      for (int k = 0; k < 16; ++k) {
        const host::Rgb& v = host::kVgaPalette[k];
        if (v.r == codes[i + 2] && v.g == codes[i + 3] && v.b == codes[i + 4]) pc = k;
      }
      (c == 38 ? pen.fg : pen.bg) = pc;
      i += 4;
    }
  }
}

}  // namespace

// Nothing is special to the shell inside single quotes except the quote itself, which is written
// by closing, adding an escaped quote and opening again: it's becomes 'it'\''s'.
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

// Kept outside the function because an atexit handler takes no arguments.
std::string localeFolder;

void RemoveLocaleFolder() { std::system(("rm -rf " + localeFolder).c_str()); }

// Builds the locale on the first call and returns the same settings from then on, ready to stand
// before a command. The string is empty when the folder or the locale could not be made.
std::string Latin1Locale() {
  static const std::string settings = [] {
    char dir[] = "/tmp/tambril-locale-XXXXXX";
    if (!mkdtemp(dir)) return std::string();
    localeFolder = dir;
    // Registered before localedef runs, so the folder is removed even if that fails.
    std::atexit(RemoveLocaleFolder);
    std::string name = "fr_FR.ISO-8859-1";
    std::string make =
        "localedef -i fr_FR -f ISO-8859-1 " + std::string(dir) + "/" + name + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return std::string();
    return "LOCPATH=" + std::string(dir) + " LC_ALL=" + name;
  }();
  return settings;
}

Tmux::Tmux(const std::string& command, int cols, int rows) {
  static int count = 0;
  // The process id keeps test programs running side by side apart, the counter the objects within
  // one program.
  name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(++count);
  socket_ = "tambril-test-" + name_;
  // The command is quoted twice because two shells read it before sh -c does: the one popen starts
  // and the one tmux starts. The empty configuration file keeps the user's tmux settings out.
  Run("-f /dev/null new-session -d -s " + name_ + " -x " + std::to_string(cols) + " -y " +
      std::to_string(rows) + " " + ShellQuote(kCleanSession + ShellQuote(command)));
  // The status line would take a row from the program's screen.
  Run("set-option -t " + name_ + " status off");
  // Keeps the pane after the program ends, so its last screen can still be read.
  Run("set-option -t " + name_ + " remain-on-exit on");
}

Tmux::~Tmux() { Run("kill-server"); }

std::string Tmux::Run(const std::string& args) {
  // Errors are discarded, so a failed tmux command looks like one that printed nothing.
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
  // A line counts once its newline is found; text after the last newline is left out.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

void Tmux::Paste(const std::string& text) {
  // The "--" lets the text begin with a dash.
  Run("set-buffer -b paste -- " + ShellQuote(text));
  // With -p tmux adds the bracketed paste marks if the program has asked for them; -d deletes the
  // buffer afterwards.
  Run("paste-buffer -p -d -b paste -t " + name_);
}

void Tmux::PipeTo(const std::string& path) {
  Run("pipe-pane -O -t " + name_ + " " + ShellQuote("cat > " + ShellQuote(path)));
}

// -e keeps the colour sequences and -N the spaces at line ends, whose background matters too.
std::string Tmux::Styled() { return Run("capture-pane -p -e -N -t " + name_); }

std::vector<host::Cell> Tmux::Cells() {
  std::vector<host::Cell> cells;
  Pen pen;
  std::vector<host::Cell> row;
  auto endRow = [&] {
    // Every row comes out exactly kScreenCols wide, padded or cut, so a cell can be found by row *
    // kScreenCols + column.
    row.resize(host::kScreenCols, host::Cell{' ', 7});
    cells.insert(cells.end(), row.begin(), row.end());
    row.clear();
  };
  WalkStyled(
      Styled(), [&](const std::vector<int>& codes) { ApplySgr(codes, pen); },
      [&](const std::string& glyph) {
        auto found = Utf8ToCp437().find(glyph);
        uint8_t ch = found == Utf8ToCp437().end() ? '?' : found->second;
        // Bit 7 stands for blink or a bright background alike, as the attribute byte has three
        // bits for the background. Foreground 15 on background 12 gives 15 + 4 * 16 + 128 = 0xCF.
        uint8_t attr =
            static_cast<uint8_t>(pen.fg | (pen.bg & 7) << 4 | (pen.blink || pen.bg > 7 ? 0x80 : 0));
        row.push_back({ch, attr});
      },
      endRow);
  // A last row without a newline still counts.
  if (!row.empty()) endRow();
  return cells;
}

std::vector<std::vector<std::string>> Tmux::Styles(int cols) {
  // There is always one open row to add to, so the newline ending the capture leaves an empty one,
  // which is removed at the end.
  std::vector<std::vector<std::string>> rows(1);
  Style style;
  WalkStyled(
      Styled(), [&](const std::vector<int>& codes) { style.Apply(codes); },
      [&](const std::string&) { rows.back().push_back(style.Text()); },
      [&] {
        rows.back().resize(static_cast<size_t>(cols));
        rows.emplace_back();
      });
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

std::string Tmux::Query(const std::string& format) {
  std::string out = Run("display-message -p -t " + name_ + " " + ShellQuote(format));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The text must lie within one line of the screen. The time is checked before each look, so with
// zero seconds the answer is false without a look.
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
