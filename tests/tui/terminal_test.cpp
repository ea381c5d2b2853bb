// The programs in a real terminal: what tmux shows must be the text buffer,
// and the terminal must come back in its normal mode however a program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/harness/harness.h"
#include "tests/harness/screen_dump.h"
#include "tests/harness/tmux.h"
#include "tests/harness/whole_file.h"

namespace {

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    char dir[] = "/tmp/tambril-term-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    dir_ = dir;
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // The programs write their dumps whole (aside, then renamed): a dump that
  // is there is complete.
  static bool WaitForFile(const std::string& path) { return harness::WaitForFile(path); }

  static std::vector<host::Cell> ReadDump(const std::string& path) {
    std::vector<host::Cell> cells = harness::ReadScreenDump(path);
    for (host::Cell& cell : cells) {
      if (cell.ch == 0) cell.ch = ' ';  // shown as a blank
    }
    return cells;
  }

  // Waits until the pane shows the dump, then compares cell by cell: the
  // attribute bits of `attrMask` (eight colours show no bright foreground,
  // monochrome no colour at all).
  static void ExpectPaneShows(harness::Tmux& t, std::vector<host::Cell> want,
                              uint8_t attrMask = 0xFF) {
    auto masked = [attrMask](std::vector<host::Cell> cells) {
      for (host::Cell& c : cells) c.attr &= attrMask;
      return cells;
    };
    want = masked(want);
    std::vector<host::Cell> got;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((got = masked(t.Cells())) != want && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0;
    for (size_t i = 0; i < want.size() && wrong < 10; ++i) {
      if (got[i] == want[i]) continue;
      ++wrong;
      ADD_FAILURE() << "cell " << i % 80 + 1 << "," << i / 80 + 1 << ": shown " << int{got[i].ch}
                    << "/" << int{got[i].attr} << ", buffer " << int{want[i].ch} << "/"
                    << int{want[i].attr};
    }
  }

  std::string dir_;
};

TEST_F(TerminalTest, PaneShowsTheTextBuffer) {
  harness::Tmux t("TERM=screen-256color " + harness::ProgramPath("screenshow") + " " +
                  Path("dump"));
  ASSERT_TRUE(WaitForFile(Path("dump")));
  ExpectPaneShows(t, ReadDump(Path("dump")));
  EXPECT_EQ(t.Query("#{alternate_on}"), "1");
  t.SendKeys({"q"});
  EXPECT_TRUE(t.WaitUntil("#{pane_dead}", "1"));
  EXPECT_EQ(t.Query("#{alternate_on}"), "0");
}

TEST_F(TerminalTest, ChildWindowGivesTheParentsCellsBack) {
  harness::Tmux t(harness::ProgramPath("screenshow") + " " + Path("dump") + " " +
                  harness::ProgramPath("tuichild"));
  ASSERT_TRUE(WaitForFile(Path("dump")));
  std::vector<host::Cell> before = ReadDump(Path("dump"));
  ExpectPaneShows(t, before);
  unlink(Path("dump").c_str());
  t.SendKeys({"c"});
  ASSERT_TRUE(t.WaitFor("child window"));
  t.SendKeys({"x"});
  ASSERT_TRUE(WaitForFile(Path("dump")));
  EXPECT_EQ(ReadDump(Path("dump")), before);
  ExpectPaneShows(t, before);
  t.SendKeys({"q"});
}

// Frame after frame of changes on terminals with other motions, repeats and
// colours: after each the pane shows the text buffer.
struct ChangingTerminal {
  const char* name;
  const char* env;
  uint8_t attrMask;
};

void PrintTo(const ChangingTerminal& t, std::ostream* os) { *os << t.env; }

class ChangingScreen : public TerminalTest,
                       public ::testing::WithParamInterface<ChangingTerminal> {};

TEST_P(ChangingScreen, PaneFollowsTheBuffer) {
  harness::Tmux t(std::string(GetParam().env) + " " + harness::ProgramPath("screenshow") + " " +
                  Path("dump"));
  ASSERT_TRUE(WaitForFile(Path("dump")));
  ExpectPaneShows(t, ReadDump(Path("dump")), GetParam().attrMask);
  for (int step = 0; step < 10 && !HasFailure(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    unlink(Path("dump").c_str());
    t.SendKeys({"m"});
    ASSERT_TRUE(WaitForFile(Path("dump")));
    ExpectPaneShows(t, ReadDump(Path("dump")), GetParam().attrMask);
  }
  t.SendKeys({"q"});
}

INSTANTIATE_TEST_SUITE_P(Terminals, ChangingScreen,
                         ::testing::Values(ChangingTerminal{"xterm", "TERM=xterm-256color", 0xFF},
                                           ChangingTerminal{
                                               "true_colour",
                                               "TERM=xterm-256color COLORTERM=truecolor", 0xFF},
                                           ChangingTerminal{"screen", "TERM=screen-256color", 0xFF},
                                           ChangingTerminal{"tmux", "TERM=tmux-256color", 0xFF},
                                           ChangingTerminal{"linux", "TERM=linux", 0xF7},
                                           ChangingTerminal{"vt100", "TERM=vt100", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Ending {
  const char* name;
  int signal;  // 0: the program raises SIGSEGV itself on "s"
};

class TerminalEndings : public TerminalTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TerminalEndings, TerminalComesBackNormal) {
  // The pid and the terminal's modes are written aside and renamed, so that
  // the test never reads half of either.
  std::string stty = Path("stty");
  harness::Tmux t("sh -c 'echo $$ > " + Path("pid.part") + "; mv " + Path("pid.part") + " " +
                  Path("pid") + "; exec " + harness::ProgramPath("screenshow") + " " +
                  Path("dump") + "'; stty -a > " + stty + ".part; mv " + stty + ".part " + stty +
                  "; sleep 5");
  ASSERT_TRUE(WaitForFile(Path("dump")));
  ASSERT_TRUE(t.WaitUntil("#{alternate_on}", "1"));
  if (GetParam().signal) {
    int pid = 0;
    std::ifstream(Path("pid")) >> pid;
    ASSERT_GT(pid, 0);
    kill(pid, GetParam().signal);
  } else {
    t.SendKeys({"s"});
  }
  ASSERT_TRUE(WaitForFile(stty));
  std::string modes = harness::ReadWhole(stty);
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_NE(modes.find(mode), std::string::npos) << mode << "\n" << modes;
    EXPECT_EQ(modes.find(std::string("-") + mode + " "), std::string::npos) << mode << "\n"
                                                                            << modes;
  }
  // tmux reads what the program wrote on its way out in its own time.
  EXPECT_TRUE(t.WaitUntil("#{alternate_on}", "0"));
  EXPECT_TRUE(t.WaitUntil("#{cursor_flag}", "1"));
  EXPECT_TRUE(t.WaitUntil("#{mouse_any_flag}", "0"));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalEndings,
                         ::testing::Values(Ending{"term", SIGTERM}, Ending{"hup", SIGHUP},
                                           Ending{"segv", 0}, Ending{"kill_segv", SIGSEGV}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(TerminalTest, SmallTerminalShowsTheNoticeUntilItGrows) {
  harness::Tmux t(harness::ProgramPath("screenshow") + " " + Path("dump"), 60, 20);
  ASSERT_TRUE(t.WaitFor("TAMBRIL needs a terminal of 80 x 24 or larger; F3 quits"));
  t.Resize(100, 30);
  ASSERT_TRUE(WaitForFile(Path("dump")));
  ASSERT_TRUE(t.WaitFor("shadowed"));
  std::vector<std::string> lines = t.Lines();
  ASSERT_GE(lines.size(), 26u);
  t.SendKeys({"q"});
}

// TAMBRILU's tools close with Esc: its notice names Esc, and only Esc acts.
TEST_F(TerminalTest, TambriluOnASmallTerminalQuitsWithEsc) {
  harness::Tmux t(harness::ProgramPath("tambrilu") + " -D-", 60, 20);
  ASSERT_TRUE(t.WaitFor("TAMBRIL needs a terminal of 80 x 24 or larger; Esc quits"));
  t.SendKeys({"F3"});
  t.SendKeys({"Enter"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(t.Query("#{pane_dead}"), "0");
  t.SendKeys({"Escape"});
  EXPECT_TRUE(t.WaitUntil("#{pane_dead}", "1"));
}

// Another program's output (a write or wall message) spoils the screen;
// Ctrl-L draws it all again.
TEST_F(TerminalTest, CtrlLRepaintsASpoiledScreen) {
  harness::Tmux t(harness::ProgramPath("screenshow") + " " + Path("dump"));
  ASSERT_TRUE(WaitForFile(Path("dump")));
  std::vector<host::Cell> want = ReadDump(Path("dump"));
  ExpectPaneShows(t, want);
  std::ofstream(t.Query("#{pane_tty}")) << "\x1b[5;5HMessage from root: the system goes down";
  ASSERT_TRUE(t.WaitFor("the system goes down"));
  t.SendKeys({"C-l"});
  ExpectPaneShows(t, want);
  t.SendKeys({"q"});
}

TEST_F(TerminalTest, NoColourGivesTheMonochromeAdapter) {
  harness::Tmux t("NO_COLOR=1 " + harness::ProgramPath("screenshow") + " " + Path("dump"));
  ASSERT_TRUE(WaitForFile(Path("dump")));
  ASSERT_TRUE(t.WaitFor("shadowed"));
  std::string colours;
  for (const host::Cell& c : t.Cells()) colours += static_cast<char>(c.attr & 0x77);
  // No colour at all reaches the pane: only grey on black and black on grey.
  for (char attr : colours) EXPECT_TRUE(attr == 0x07 || attr == 0x70 || attr == 0x00) << int{attr};
  t.SendKeys({"q"});
}

}  // namespace

namespace {

struct KeyCase {
  std::vector<std::string> keys;  // tmux send-keys arguments
  std::string code;               // what the program reads
};

class KeyCodesTest : public TerminalTest {
 protected:
  static constexpr double kRetypeSeconds = 3;
  // Sends each case's keys to the keycodes program and returns what it read.
  std::vector<std::string> ReadCodes(const std::vector<KeyCase>& cases, const char* mode,
                                     const std::string& env = "") {
    std::string out = Path("codes");
    harness::Tmux t(env + " " + harness::ProgramPath("keycodes") + " " + out + " " + mode);
    EXPECT_TRUE(t.WaitFor("ready"));
    // Each key goes once the one before it has been read, so that no two
    // run together into one sequence. A machine loaded so that the program
    // looked at the keyboard only well after the key came makes it one typed
    // while busy, which is dropped: such a key is typed once more.
    for (size_t i = 0; i < cases.size(); ++i) {
      t.SendKeys(cases[i].keys);
      bool read = harness::WaitForLines(out, i + 1, kRetypeSeconds);
      if (!read) t.SendKeys(cases[i].keys);
      EXPECT_TRUE(read || harness::WaitForLines(out, i + 1)) << cases[i].keys.back();
    }
    t.SendKeys({"C-]"});
    bool ended = t.WaitUntil("#{pane_dead}", "1", kRetypeSeconds);
    if (!ended) t.SendKeys({"C-]"});
    EXPECT_TRUE(ended || t.WaitUntil("#{pane_dead}", "1"));
    std::istringstream in(harness::ReadWhole(out));
    std::vector<std::string> codes;
    std::string line;
    while (std::getline(in, line)) codes.push_back(line);
    return codes;
  }

  void Expect(const std::vector<KeyCase>& cases, const char* mode) {
    std::vector<std::string> codes = ReadCodes(cases, mode);
    ASSERT_EQ(codes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(codes[i], cases[i].code) << cases[i].keys.back();
  }
};

TEST_F(KeyCodesTest, WaitKeyFromARealTerminal) {
  std::vector<KeyCase> cases = {
      {{"F1"}, "187"},
      {{"F2"}, "188"},
      {{"F3"}, "189"},
      {{"F10"}, "196"},
      {{"Home"}, "199"},
      {{"Up"}, "200"},
      {{"PPage"}, "201"},
      {{"Left"}, "203"},
      {{"Right"}, "205"},
      {{"End"}, "207"},
      {{"Down"}, "208"},
      {{"NPage"}, "209"},
      {{"IC"}, "210"},
      {{"DC"}, "211"},
      {{"BTab"}, "143"},
      {{"M-a"}, "158"},
      {{"M-d"}, "160"},
      {{"M-e"}, "146"},
      {{"M-m"}, "178"},
      {{"M-o"}, "152"},
      {{"M-r"}, "147"},
      {{"M-u"}, "150"},
      {{"M-v"}, "175"},
      {{"M-z"}, "172"},
      {{"Enter"}, "13"},
      {{"Escape"}, "27"},
      {{"Tab"}, "9"},
      {{"BSpace"}, "8"},
      {{"C-c"}, "3"},
      {{"C-z"}, "26"},  // Ctrl-Z is the DOS key, not a stop
      {{"-l", "x"}, "120"},
      {{"-l", "7"}, "55"},
      // A left click on column 10, row 5 (counted from 1), as SGR reports it.
      {{"-l", "\x1b[<0;10;5M\x1b[<0;10;5m"}, "0 9 4 1"},
      {{"-l", "\x1b[<2;80;25M\x1b[<2;80;25m"}, "0 79 24 2"},
  };
  Expect(cases, "wait");
}

// A character typed in the locale's set arrives as its code page 437
// character: "é" is 130 in UTF-8 and in Latin-1, where its byte 0xE9 is
// neither Meta nor Alt-I.
TEST_F(KeyCodesTest, TypedCharactersInTheLocalesSet) {
  Expect({{{"-l", "\u00e9"}, "130"}, {{"-l", "\u00fc"}, "129"}, {{"-l", "x"}, "120"}}, "wait");
  std::string latin1 = harness::Latin1Locale();
  if (latin1.empty()) GTEST_SKIP() << "localedef cannot make a Latin-1 locale";
  unlink(Path("codes").c_str());
  std::vector<KeyCase> cases = {{{"-H", "e9"}, "130"}, {{"-H", "ef"}, "139"}, {{"-l", "x"}, "120"}};
  std::vector<std::string> codes = ReadCodes(cases, "wait", latin1);
  ASSERT_EQ(codes.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(codes[i], cases[i].code);
}

// Keys that came while the program was busy (a long unpack) are dropped at
// its next wait; those typed once it waits again act.
TEST_F(KeyCodesTest, KeysPressedWhileBusyAreDropped) {
  std::string out = Path("codes");
  harness::Tmux t(harness::ProgramPath("keycodes") + " " + out + " wait");
  ASSERT_TRUE(t.WaitFor("ready"));
  t.SendKeys({"B"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.SendKeys({"-l", "xyz"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  t.SendKeys({"-l", "q"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  t.SendKeys({"C-]"});
  ASSERT_TRUE(t.WaitUntil("#{pane_dead}", "1"));
  std::ifstream in(out);
  std::string codes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(codes, "66\n113\n");
}

// A lone Esc waits TAMBRIL_ESCDELAY for the rest of a sequence: an arrow's
// bytes split by a slow link stay an arrow, and the tail of a sequence cut
// by the delay is never typed.
TEST_F(KeyCodesTest, TheEscDelayHoldsSplitSequences) {
  auto run = [&](const char* delay, const std::vector<std::vector<std::string>>& sends, int gapMs) {
    unlink(Path("codes").c_str());
    harness::Tmux t(std::string("TAMBRIL_ESCDELAY=") + delay + " " +
                    harness::ProgramPath("keycodes") + " " + Path("codes") + " wait");
    EXPECT_TRUE(t.WaitFor("ready"));
    for (const auto& keys : sends) {
      t.SendKeys(keys);
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
    t.SendKeys({"C-]"});
    EXPECT_TRUE(t.WaitUntil("#{pane_dead}", "1"));
    std::ifstream in(Path("codes"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(run("600", {{"Escape"}, {"-l", "[D"}}, 200), "203\n");
  EXPECT_EQ(run("40", {{"Escape"}, {"-l", "[D"}}, 300), "27\n91\n68\n");
  EXPECT_EQ(run("300", {{"-l", "\x1b[1;"}, {"-l", "5D"}, {"-l", "x"}}, 450), "120\n");
}

// The pointer is drawn only once the terminal has reported the mouse, where
// the report puts it.
TEST_F(KeyCodesTest, ThePointerIsDrawnOnceTheMouseIsReported) {
  harness::Tmux t(harness::ProgramPath("keycodes") + " " + Path("codes") + " wait");
  ASSERT_TRUE(t.WaitFor("ready"));
  auto inverted = [&] {
    std::vector<int> cells;
    std::vector<host::Cell> shown = t.Cells();
    for (size_t i = 80; i < shown.size(); ++i)  // row 1 is the clock, black on grey
      if (shown[i].attr == 0x70) cells.push_back(static_cast<int>(i));
    return cells;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(inverted().empty()) << "a pointer before the mouse was seen";
  t.SendKeys({"-l", "\x1b[<35;20;10M"});  // moved to column 20, row 10
  std::vector<int> want = {9 * 80 + 19};
  for (int i = 0; i < 100 && inverted() != want; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(inverted(), want);
  t.SendKeys({"C-]"});
}

TEST_F(KeyCodesTest, ReadMenuKeyFromARealTerminal) {
  std::vector<KeyCase> cases = {
      {{"F11"}, "139"}, {{"F12"}, "140"}, {{"F1"}, "187"},      {{"Up"}, "200"},
      {{"DC"}, "211"},  {{"M-q"}, "144"}, {{"-l", "k"}, "107"},
  };
  Expect(cases, "menu");
}

}  // namespace
