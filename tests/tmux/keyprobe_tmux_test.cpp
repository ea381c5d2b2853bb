// The key decoder in a real terminal: keyprobe runs in a tmux pane, tmux
// sends each key as a terminal would, and the probe's log shows what the
// decoder made of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/tmux.h"
#include "tests/harness/whole_file.h"

namespace {

// The probe writes its log whole (aside, then renamed) after each batch.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(harness::ReadWhole(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadAll(const std::string& path) { return harness::ReadWhole(path); }

// The words of stty -a: "icanon" is on, "-icanon" off.
std::set<std::string> SttyWords(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

std::string KeyLine(int ch, int scan) {
  return "key ch=" + std::to_string(ch) + " scan=" + std::to_string(scan);
}

struct KeyCase {
  std::vector<std::string> sent;   // send-keys arguments
  std::vector<std::string> lines;  // what the probe logs
};

std::vector<KeyCase> NamedKeyCases() {
  std::vector<KeyCase> cases;
  for (int n = 1; n <= 10; ++n) {
    std::string f = "F" + std::to_string(n);
    cases.push_back({{f}, {KeyLine(0, 58 + n)}});
    cases.push_back({{"S-" + f}, {KeyLine(0, 83 + n)}});
  }
  cases.insert(cases.end(), {
                                {{"F11"}, {KeyLine(0, 133)}},    {{"F12"}, {KeyLine(0, 134)}},
                                {{"S-F11"}, {KeyLine(0, 135)}},  {{"S-F12"}, {KeyLine(0, 136)}},
                                {{"Home"}, {KeyLine(0, 71)}},    {{"End"}, {KeyLine(0, 79)}},
                                {{"PPage"}, {KeyLine(0, 73)}},   {{"NPage"}, {KeyLine(0, 81)}},
                                {{"IC"}, {KeyLine(0, 82)}},      {{"DC"}, {KeyLine(0, 83)}},
                                {{"Up"}, {KeyLine(0, 72)}},      {{"Down"}, {KeyLine(0, 80)}},
                                {{"Left"}, {KeyLine(0, 75)}},    {{"Right"}, {KeyLine(0, 77)}},
                                {{"C-Left"}, {KeyLine(0, 115)}}, {{"C-Right"}, {KeyLine(0, 116)}},
                                {{"M-Up"}, {KeyLine(0, 152)}},   {{"BTab"}, {KeyLine(0, 15)}},
                                {{"Escape"}, {KeyLine(27, 1)}},  {{"Enter"}, {KeyLine(13, 28)}},
                                {{"Tab"}, {KeyLine(9, 15)}},     {{"BSpace"}, {KeyLine(8, 14)}},
                                {{"C-c"}, {KeyLine(3, 46)}},     {{"Space"}, {KeyLine(32, 57)}},
                            });
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int firstScan[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      std::string c(1, rows[r][i]);
      int scan = firstScan[r] + int(i);
      cases.push_back({{c}, {KeyLine(c[0], scan)}});
      cases.push_back({{"M-" + c}, {KeyLine(0, scan)}});
    }
  }
  for (int d = 0; d <= 9; ++d) {
    std::string c = std::to_string(d);
    cases.push_back({{c}, {KeyLine(c[0], d == 0 ? 11 : d + 1)}});
  }
  return cases;
}

class KeyProbeTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    char dir[] = "/tmp/tambril-keys-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    tmux_.reset();
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Runs the probe in a pane; after it ends, the pane's terminal settings
  // are saved, so that the test can see they were given back.
  // The probe's process id is kept (an inner shell writes it and becomes
  // the probe) so that a test can signal exactly that process.
  void StartProbe(const std::string& options = "", const std::string& term = "") {
    std::string probe = std::string(KEYPROBE) + " " + Path("log") + " " + options;
    if (!term.empty()) probe = "env TERM=" + term + " " + probe;
    std::string command = "sh -c 'echo $$ > " + Path("pid.part") + "; mv " + Path("pid.part") +
                          " " + Path("pid") + "; exec " + probe + "'; stty -a > " + Path("stty") +
                          "; touch " + Path("done");
    tmux_ = std::make_unique<harness::Tmux>(command);
    ASSERT_TRUE(WaitForLines(1));
    ASSERT_EQ(ReadLines(Path("log"))[0], "ready");
  }

  bool WaitForLines(size_t count) { return harness::WaitForLines(Path("log"), count); }

  // Sends keys and returns the lines the probe logged for them.
  std::vector<std::string> Send(const std::vector<std::string>& keys, size_t expected) {
    size_t before = ReadLines(Path("log")).size();
    tmux_->SendKeys(keys);
    // A key's lines are written at once, so a stray one shows up in the next
    // key's lines. Keys that should give nothing are followed by a space,
    // whose line shows that the probe has read everything before it.
    if (expected == 0) tmux_->SendKeys({"Space"});
    WaitForLines(before + std::max<size_t>(expected, 1));
    std::vector<std::string> lines = ReadLines(Path("log"));
    lines.erase(lines.begin(), lines.begin() + long(std::min(before, lines.size())));
    if (expected == 0 && !lines.empty() && lines.back() == KeyLine(' ', 57)) lines.pop_back();
    return lines;
  }

  void WaitUntilDone() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (access(Path("done").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  void StopProbe() {
    EXPECT_EQ(Send({"C-]"}, 2), (std::vector<std::string>{KeyLine(29, 27), "end"}));
    WaitUntilDone();
  }

  std::string dir_;
  std::unique_ptr<harness::Tmux> tmux_;
};

// tmux sends the same bytes whatever TERM the program sees; the terminfo
// entry the decoder reads must not change what they mean.
class KeyProbeTermTest : public KeyProbeTmuxTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyProbeTermTest, EveryNamedKeyArrivesAsThePcKey) {
  StartProbe("", GetParam());
  for (const KeyCase& c : NamedKeyCases()) {
    SCOPED_TRACE(c.sent[0]);
    EXPECT_EQ(Send(c.sent, c.lines.size()), c.lines);
  }
  StopProbe();
}

INSTANTIATE_TEST_SUITE_P(Terms, KeyProbeTermTest,
                         ::testing::Values("", "xterm-256color", "linux", "vt220"),
                         [](const auto& info) {
                           std::string name = info.param[0] ? info.param : "tmux_default";
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST_F(KeyProbeTmuxTest, MouseReportsAndPaste) {
  StartProbe();
  EXPECT_TRUE(tmux_->WaitUntil("#{mouse_sgr_flag}#{mouse_button_flag}", "11"));
  const KeyCase cases[] = {
      {{"-l", "\x1b[<0;10;5M"}, {"mouse col=9 row=4 buttons=1"}},
      {{"-l", "\x1b[<32;12;6M"}, {"mouse col=11 row=5 buttons=1"}},
      {{"-l", "\x1b[<0;12;6m"}, {"mouse col=11 row=5 buttons=0"}},
      {{"-l", "\x1b[<2;80;25M\x1b[<2;80;25m"},
       {"mouse col=79 row=24 buttons=2", "mouse col=79 row=24 buttons=0"}},
      {{"-l", "\x1b[<64;3;3M"}, {}},  // the wheel gives nothing
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.sent[1].substr(1));
    EXPECT_EQ(Send(c.sent, c.lines.size()), c.lines);
  }
  // tmux's own paste, bracketed because the probe asked for it: the text
  // arrives as keys, its control characters dropped.
  std::vector<std::string> pasted =
      Send({";", "set-buffer", "hi\x1b\x03", ";", "paste-buffer", "-p"}, 2);
  EXPECT_EQ(pasted, (std::vector<std::string>{KeyLine('h', 35), KeyLine('i', 23)}));
  StopProbe();
}

TEST_F(KeyProbeTmuxTest, AnyMotionReportsMovesWithoutButtons) {
  StartProbe("--any-motion");
  EXPECT_TRUE(tmux_->WaitUntil("#{mouse_any_flag}", "1"));
  EXPECT_EQ(Send({"-l", "\x1b[<35;40;12M"}, 1),
            (std::vector<std::string>{"mouse col=39 row=11 buttons=0"}));
  StopProbe();
}

TEST_F(KeyProbeTmuxTest, TerminalIsGivenBack) {
  StartProbe();
  EXPECT_TRUE(tmux_->WaitUntil("#{mouse_sgr_flag}", "1"));
  StopProbe();
  EXPECT_TRUE(tmux_->WaitUntil(
      "#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{mouse_standard_flag}", "0000"));
  std::set<std::string> stty = SttyWords(Path("stty"));
  for (const char* mode : {"isig", "icanon", "echo", "ixon", "icrnl", "opost"}) {
    EXPECT_TRUE(stty.count(mode)) << mode << " is off";
  }
}

TEST_F(KeyProbeTmuxTest, TerminalIsGivenBackOnSigterm) {
  StartProbe();
  pid_t probe = std::atoi(ReadAll(Path("pid")).c_str());
  ASSERT_GT(probe, 0);
  ASSERT_EQ(kill(probe, SIGTERM), 0);
  WaitUntilDone();
  EXPECT_TRUE(tmux_->WaitUntil("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}", "000"));
  EXPECT_TRUE(SttyWords(Path("stty")).count("icanon"));
}

}  // namespace
