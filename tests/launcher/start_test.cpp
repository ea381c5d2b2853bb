// What TAMBRIL does before its session starts: --help and --version are
// answered, an unknown option refused, a missing terminal told; none of them
// touches a drive. And the home TAMBRIL names is set up as a complete
// installation, whatever its name and however it is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "base/version.h"
#include "launcher/command_line.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int code = -1;
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// The launcher with standard input from /dev/null and its two outputs caught:
// no terminal anywhere, and TAMBRIL_DISPLAY as `display` ("" unset).
Ran RunWithoutTerminal(const std::vector<std::string>& args, const std::string& display) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  std::string program = harness::ProgramPath("tambril");
  std::vector<char*> argv{program.data()};
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (display.empty()) {
      unsetenv("TAMBRIL_DISPLAY");
    } else {
      setenv("TAMBRIL_DISPLAY", display.c_str(), 1);
    }
    int none = open("/dev/null", O_RDONLY);
    dup2(none, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Ran ran;
  ran.out = ReadAll(out[0]);
  ran.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ran;
}

TEST(LauncherStart, OptionsAndTheTerminalComeFirst) {
  std::string version = std::string("TAMBRIL ") + base::kVersion + "\n";
  struct {
    const char* what;
    std::vector<std::string> args;
    const char* display;
    int code;
    bool outHasUsage;
    std::string out, err;
  } cases[] = {
      {"--version", {"--version"}, "", 0, false, version, ""},
      {"--help", {"--help"}, "", 0, true, "", ""},
      {"-h", {"-h"}, "", 0, true, "", ""},
      {"an unknown option",
       {"--menu"},
       "",
       2,
       false,
       "",
       "tambril: unknown option --menu\nTry 'tambril --help'.\n"},
      {"no terminal at all", {}, "", 1, false, "", "TAMBRIL needs a terminal\n"},
      {"no terminal, shown elsewhere", {}, "tmux", 1, false, "", "TAMBRIL needs a terminal\n"},
  };
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    setenv("TAMBRIL", "C:\\FRESH", 1);
    Ran ran = RunWithoutTerminal(c.args, c.display);
    EXPECT_EQ(ran.code, c.code) << c.what;
    if (c.outHasUsage) {
      EXPECT_EQ(ran.out.rfind("Usage: tambril", 0), 0u) << c.what << "\n" << ran.out;
    } else {
      EXPECT_EQ(ran.out, c.out) << c.what;
    }
    EXPECT_EQ(ran.err, c.err) << c.what;
    EXPECT_FALSE(sb.Exists("FRESH")) << c.what << ": the home was set up";
  }
}

TEST(LauncherStart, CheckStartTable) {
  const char* help[] = {"tambril", "--help"};
  const char* none[] = {"tambril"};
  EXPECT_FALSE(CheckStart(2, help, false).start);
  EXPECT_TRUE(CheckStart(1, none, true).start);
  StartCheck refused = CheckStart(1, none, false);
  EXPECT_FALSE(refused.start);
  EXPECT_EQ(refused.exitCode, 1);
}

// The shell run headless through the launcher until F3.
int RunSession(const harness::Script& script) {
  return harness::Run(harness::ProgramPath("tambril"), {}, script);
}

std::string Lines(const sandbox::Sandbox& sb, const std::string& file) {
  std::string joined;
  for (const std::string& line : base::SplitDosLines(sb.Read(file), 255)) joined += line + "|";
  return joined;
}

TEST(LauncherHome, AnyNamedHomeIsSetUpComplete) {
  struct {
    const char* what;
    const char* tambril;
    const char* folder;  // below the drive, "" for its root
  } cases[] = {
      {"a folder of its own", "C:\\MENU", "MENU/"},
      {"a folder two deep", "C:\\APPS\\MENU", "APPS/MENU/"},
      {"the drive root", "C:\\", ""},
      {"a trailing backslash", "C:\\MENU\\", "MENU/"},
  };
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    setenv("TAMBRIL", c.tambril, 1);
    unsetenv("COMSPEC");
    std::string home = c.folder;
    EXPECT_EQ(RunSession(harness::Script().Key(tui::kKeyF3)), 0) << c.what;
    for (const char* program : {"TAMBRILM.EXE", "COMMAND.COM", "PKZIP.EXE", "PKUNZIP.EXE"}) {
      EXPECT_TRUE(sb.Exists(home + program)) << c.what << ": " << program;
    }
    // The shell ran there: its settings and the sample menu.
    EXPECT_TRUE(sb.Exists(home + "TAMBRIL.INI")) << c.what;
    EXPECT_NE(Lines(sb, home + "TAMBRIL.MNU").find("[A] Samples|Hello from a ZIP|"),
              std::string::npos)
        << c.what;
    // The sample archive is a real ZIP that Info-ZIP reads.
    std::string zip = sb.Host(home + "SAMPLES/HELLO.ZIP");
    EXPECT_EQ(std::system(("unzip -tq " + zip + " >/dev/null").c_str()), 0) << c.what;
    EXPECT_FALSE(sb.Exists(home + "SAMPLES/HELLO")) << c.what;
  }
}

TEST(LauncherHome, ATrailingBackslashRunsEveryTime) {
  sandbox::Sandbox sb;
  setenv("TAMBRIL", "C:\\MENU\\", 1);
  unsetenv("COMSPEC");
  // The archived sample: unpacked, run (its PAUSE takes a key), packed back
  // when the shell is back, then quit; twice over.
  harness::Script session =
      harness::Script().Key(tui::kKeyEnter).Key(tui::kKeyEnter).Key(tui::kKeyF3);
  for (int run = 1; run <= 2; ++run) {
    EXPECT_EQ(RunSession(session), 0) << run;
    std::vector<std::string> ini = base::SplitDosLines(sb.Read("MENU/TAMBRIL.INI"), 255);
    ASSERT_EQ(ini.size(), 21u) << run;
    EXPECT_EQ(ini[0], "0") << run;  // quit, after the run
    EXPECT_FALSE(sb.Exists("MENU/SAMPLES/HELLO/HELLO.BAT")) << run << ": not packed back";
    EXPECT_EQ(
        std::system(("unzip -tq " + sb.Host("MENU/SAMPLES/HELLO.ZIP") + " >/dev/null").c_str()), 0)
        << run;
  }
}

TEST(LauncherHome, AWriteProtectedDriveIsLeftAlone) {
  sandbox::Sandbox sb;
  sb.MakeDir("MENU");
  setenv("TAMBRIL", "C:\\MENU", 1);
  chmod(sb.Root().c_str(), 0555);
  RunSession(harness::Script().Key(tui::kKeyF3));
  chmod(sb.Root().c_str(), 0755);
  EXPECT_TRUE(fs::is_empty(sb.Host("MENU")));
}

}  // namespace
}  // namespace launcher
