#include "tests/launcher/tmux_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"

namespace session {

// Read with POSIX calls: the files of /proc vanish with their process.
std::string ReadFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

namespace {

struct Process {
  pid_t pid, ppid;
};

std::vector<Process> AllProcesses() {
  std::vector<Process> all;
  DIR* proc = opendir("/proc");
  while (dirent* e = proc ? readdir(proc) : nullptr) {
    pid_t pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::string stat = ReadFile("/proc/" + std::string(e->d_name) + "/stat");
    size_t close = stat.rfind(')');
    char state = 0;
    int ppid = 0;
    if (close != std::string::npos &&
        std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2)
      all.push_back({pid, ppid});
  }
  if (proc) closedir(proc);
  return all;
}

}  // namespace

std::vector<pid_t> Tree(pid_t root) {
  std::vector<Process> all = AllProcesses();
  std::vector<pid_t> tree = {root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (const Process& p : all)
      if (p.ppid == tree[i]) tree.push_back(p.pid);
  return tree;
}

char StateOf(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 'Z' : stat[close + 2];
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TmuxSession::TmuxSession(const std::vector<Entry>& entries) {
  char dir[] = "/tmp/tambril-session-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  dir_ = dir;
  mkdir(Path("seg").c_str(), 0700);
  std::string menu = "[A] Tests\r\n";
  for (const Entry& e : entries)
    menu += e.name + "\r\n " + e.dir + "\r\n " + e.command + "\r\n " + e.name + "\r\n";
  for (char g = 'B'; g <= 'L'; ++g) menu += std::string("[") + g + "] GROUP " + g + "\r\n";
  drive_.Write("TAMBRIL/TAMBRIL.MNU", menu);
}

TmuxSession::~TmuxSession() {
  // Whatever of this session a failure left running or stopped.
  for (pid_t pid : launcher_ > 0 ? Tree(launcher_) : std::vector<pid_t>{})
    if (ReadFile("/proc/" + std::to_string(pid) + "/environ").find(Path("seg")) !=
        std::string::npos)
      kill(pid, SIGKILL);
  tmux_.reset();
  std::system(("rm -rf " + dir_).c_str());
}

void TmuxSession::WriteLaunchScript(const Options& o) {
  std::string env = "TMPDIR=" + Path("seg") + " TAMBRIL_DRIVES=C=" + drive_.Root() +
                    " TAMBRIL='C:\\TAMBRIL' COMSPEC='C:\\TAMBRIL\\COMMAND.COM'" +
                    " TAMBRIL_BEEP=off TAMBRIL_CLOCK='" + harness::kDefaultClock + "' " + o.env +
                    " ";
  // Nothing of the test's own headless session reaches the terminal's.
  std::ofstream(Path("launch.sh"))
      << "unset XDG_RUNTIME_DIR TAMBRIL_DISPLAY TAMBRIL_SCRIPT TAMBRIL_MACHINE COLORTERM NO_COLOR\n"
      << env + harness::ProgramPath("tambril") << "\n";
}

bool TmuxSession::Start(const Options& o) {
  WriteLaunchScript(o);
  std::string waitForRecording =
      o.record ? "while [ ! -e " + Path("go") + " ]; do sleep 0.02; done\n" : "";
  std::ofstream(Path("run.sh")) << "cd " << dir_ << "\n"
                                << o.before << "\nstty -a > stty.before\n"
                                << waitForRecording << ". ./launch.sh"
                                << "\necho $? > code.tmp; mv code.tmp code\nsleep 60\n";
  if (o.interactive) {
    tmux_ = std::make_unique<harness::Tmux>("cd " + dir_ + "; PS1='ready$ ' bash --norc -i", o.cols,
                                            o.rows);
    if (!tmux_->WaitFor("ready$")) return false;
    tmux_->SendKeys({"-l", "stty -a > stty.before; . ./launch.sh\r"});
  } else {
    tmux_ = std::make_unique<harness::Tmux>("sh " + Path("run.sh"), o.cols, o.rows);
  }
  if (o.record) {
    tmux_->PipeTo(Path("output"));
    std::ofstream(Path("go")) << "\n";
  }
  if (!o.waitFor.empty() && !tmux_->WaitFor(o.waitFor, 10)) return false;
  launcher_ = FindLauncher();
  return launcher_ > 0 || o.waitFor.empty();
}

// The launcher of this session, found by its segment folder.
pid_t TmuxSession::FindLauncher() {
  pid_t found = 0;
  WaitUntil(
      [&] {
        DIR* proc = opendir("/proc");
        while (dirent* e = proc ? readdir(proc) : nullptr) {
          std::string base = "/proc/" + std::string(e->d_name);
          if (ReadFile(base + "/cmdline").rfind(harness::ProgramPath("tambril"), 0) != 0) continue;
          if (ReadFile(base + "/environ").find("TMPDIR=" + Path("seg")) == std::string::npos)
            continue;
          found = std::atoi(e->d_name);
        }
        if (proc) closedir(proc);
        return found > 0;
      },
      5);
  return found;
}

int TmuxSession::ExitCode() const {
  if (access(Path("code").c_str(), R_OK) != 0) return -1;
  return std::atoi(ReadFile(Path("code")).c_str());
}

std::string TmuxSession::ModesBefore() const { return ReadFile(Path("stty.before")); }

std::string TmuxSession::PaneModes() {
  std::string out;
  FILE* p = popen(("stty -a -F " + tmux_->Query("#{pane_tty}")).c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

bool TmuxSession::SegmentLeft() const {
  DIR* d = opendir(Path("seg").c_str());
  bool any = false;
  while (dirent* e = d ? readdir(d) : nullptr)
    if (e->d_name[0] != '.') any = true;
  if (d) closedir(d);
  return any;
}

std::string TmuxSession::Output() const { return ReadFile(Path("output")); }

namespace {

// The attributes of the SGR state, as a canonical parameter list.
struct Style {
  bool bold = false, dim = false, underline = false, blink = false, reverse = false, hidden = false;
  std::string fg, bg;
  std::string Text() const {
    std::string s;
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

void Apply(const std::string& params, Style& st) {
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
    if (c == 0) st = Style{};
    if (c == 1) st.bold = true;
    if (c == 2) st.dim = true;
    if (c == 4) st.underline = true;
    if (c == 5) st.blink = true;
    if (c == 7) st.reverse = true;
    if (c == 8) st.hidden = true;
    if (c == 22) st.bold = st.dim = false;
    if (c == 24) st.underline = false;
    if (c == 25) st.blink = false;
    if (c == 27) st.reverse = false;
    if (c == 28) st.hidden = false;
    if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) st.fg = std::to_string(c);
    if (c == 39) st.fg.clear();
    if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) st.bg = std::to_string(c);
    if (c == 49) st.bg.clear();
    if ((c == 38 || c == 48) && i + 1 < codes.size()) {
      size_t n = codes[i + 1] == 5 ? 2 : codes[i + 1] == 2 ? 4 : 0;
      std::string colour = std::to_string(c);
      for (size_t k = 1; k <= n && i + k < codes.size(); ++k)
        colour += ";" + std::to_string(codes[i + k]);
      (c == 38 ? st.fg : st.bg) = colour;
      i += n;
    }
  }
}

}  // namespace

std::vector<std::vector<std::string>> PaneStyles(harness::Tmux& pane, int cols) {
  std::string text = pane.Styled();
  std::vector<std::vector<std::string>> rows(1);
  Style st;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      size_t end = i + 2;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7e)) ++end;
      if (end < text.size() && text[end] == 'm') Apply(text.substr(i + 2, end - i - 2), st);
      i = end + 1;
      continue;
    }
    if (c == '\n') {
      // The style carries on: capture-pane sets only what changes.
      rows.back().resize(static_cast<size_t>(cols));
      rows.emplace_back();
      ++i;
      continue;
    }
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    rows.back().push_back(st.Text());
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace session
