// The menu on the terminals and locales users have: colour where terminfo
// says so and none where it does not; TERM dumb, unset or unknown refused
// before anything is drawn; the locale's character set with line drawing;
// the monochrome attributes under NO_COLOR; type-ahead in the calculator.
#include <gtest/gtest.h>

#include <thread>

#include "tests/launcher/tmux_session.h"

namespace {

using session::TmuxSession;

// Whether any SGR sequence in the bytes sets a colour.
bool SetsColour(const std::string& bytes) {
  for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    std::string params = bytes.substr(at + 2, end - at - 2) + ";";
    int value = 0;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        continue;
      }
      if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) return true;
      value = 0;
    }
  }
  return false;
}

// A TERM value as a test name.
std::string TermName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

class TerminalTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    s_ = std::make_unique<TmuxSession>(std::vector<TmuxSession::Entry>{
        {"Calculator", "C:\\TAMBRIL", "TAMBRILU.EXE -D-"}, {"Second", "C:\\TAMBRIL", "X"}});
  }
  std::unique_ptr<TmuxSession> s_;
};

class ColourTerminal : public TerminalTypes, public ::testing::WithParamInterface<const char*> {};

TEST_P(ColourTerminal, DrawsInColour) {
  session::Options o;
  o.env = std::string("TERM=") + GetParam();
  o.record = true;
  ASSERT_TRUE(s_->Start(o));
  EXPECT_TRUE(SetsColour(s_->Output()));
  EXPECT_EQ(s_->Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terms, ColourTerminal,
                         ::testing::Values("xterm-256color", "screen", "tmux-256color", "linux"),
                         TermName);

class MonoTerminal : public TerminalTypes, public ::testing::WithParamInterface<const char*> {};

TEST_P(MonoTerminal, SendsNoColourEscapes) {
  session::Options o;
  o.env = std::string("TERM=") + GetParam();
  o.record = true;
  ASSERT_TRUE(s_->Start(o));
  EXPECT_FALSE(SetsColour(s_->Output()));
  EXPECT_EQ(s_->Quit(), 0);
  EXPECT_FALSE(SetsColour(s_->Output()));
}

INSTANTIATE_TEST_SUITE_P(Terms, MonoTerminal, ::testing::Values("vt100", "xterm-mono"), TermName);

TEST_F(TerminalTypes, TerminalsThatCannotBeDrivenAreRefusedBeforeAnythingIsDrawn) {
  struct {
    const char* before;
    const char* env;
    const char* says;
  } const cases[] = {
      {"", "TERM=dumb", "TERM \"dumb\" cannot place the cursor."},
      {"unset TERM", "", "TERM is not set."},
      {"", "TERM=no-such-terminal", "TERM \"no-such-terminal\" is not known to terminfo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    s_ = std::make_unique<TmuxSession>(std::vector<TmuxSession::Entry>{});
    session::Options o;
    o.before = c.before;
    o.env = c.env;
    o.record = true;
    o.waitFor = "";
    ASSERT_TRUE(s_->Start(o));
    ASSERT_TRUE(session::WaitUntil([&] { return s_->ExitCode() >= 0; }, 5));
    EXPECT_EQ(s_->ExitCode(), 1);
    std::string shown;
    for (const std::string& line : s_->Pane().Lines()) shown += line;
    EXPECT_NE(shown.find(std::string("TAMBRIL cannot draw on this terminal: ") + c.says),
              std::string::npos)
        << shown;
    std::string output = s_->Output();
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << "something was drawn";
    EXPECT_EQ(s_->Pane().Query("#{alternate_on}"), "0");
  }
}

// tmux marks the cells it shows from the line-drawing set with SO and SI.
bool ShowsBoxes(harness::Tmux& pane) {
  std::string styled = pane.Styled(), drawn;
  bool lineDrawing = false;
  for (size_t i = 0; i < styled.size(); ++i) {
    if (styled[i] == '\x1b') {
      i = styled.find_first_of("ABCDHJKhlm", i + 2);
      if (i == std::string::npos) break;
      continue;
    }
    if (styled[i] == '\x0e' || styled[i] == '\x0f') {
      lineDrawing = styled[i] == '\x0e';
      continue;
    }
    drawn += lineDrawing ? styled[i] : ' ';
  }
  return drawn.find("lqqqq") != std::string::npos;
}

bool HasUtf8Boxes(const std::string& bytes) {
  return bytes.find("\xe2\x95") != std::string::npos ||
         bytes.find("\xe2\x94") != std::string::npos || bytes.find("\xe2\x96") != std::string::npos;
}

TEST_F(TerminalTypes, TheCLocaleGetsAsciiAndLineDrawing) {
  session::Options o;
  o.env = "LC_ALL=C";
  o.record = true;
  ASSERT_TRUE(s_->Start(o));
  EXPECT_TRUE(ShowsBoxes(s_->Pane())) << "no boxes drawn";
  EXPECT_EQ(s_->Quit(), 0);
  for (unsigned char c : s_->Output()) ASSERT_LT(c, 0x80) << "a byte that is not ASCII";
}

TEST_F(TerminalTypes, ALatin1LocaleGetsLatin1AndLineDrawing) {
  std::string latin1 = harness::Latin1Locale();
  if (latin1.empty()) GTEST_SKIP() << "localedef cannot make a Latin-1 locale";
  session::Options o;
  o.env = latin1;
  o.record = true;
  ASSERT_TRUE(s_->Start(o));
  EXPECT_TRUE(ShowsBoxes(s_->Pane())) << "no boxes drawn";
  EXPECT_EQ(s_->Quit(), 0);
  EXPECT_FALSE(HasUtf8Boxes(s_->Output()));
}

// NO_COLOR: the highlighted group and entry differ from their neighbours.
TEST_F(TerminalTypes, NoColourKeepsTheHighlightsApart) {
  session::Options o;
  o.env = "NO_COLOR=1";
  o.record = true;
  ASSERT_TRUE(s_->Start(o));
  EXPECT_FALSE(SetsColour(s_->Output()));
  std::vector<std::string> lines = s_->Pane().Lines();
  std::vector<std::vector<std::string>> styles = s_->Pane().Styles(80);
  auto styleOf = [&](const std::string& text) {
    for (size_t row = 0; row < lines.size(); ++row) {
      size_t col = lines[row].find(text);
      // Columns count cells, not bytes: the boxes before are three bytes each.
      if (col == std::string::npos) continue;
      size_t cells = 0;
      for (size_t i = 0; i < col; ++i)
        if ((static_cast<unsigned char>(lines[row][i]) & 0xC0) != 0x80) ++cells;
      return styles[row][cells + 2];
    }
    ADD_FAILURE() << text << " not shown";
    return std::string();
  };
  EXPECT_NE(styleOf("A Tests"), styleOf("B GROUP B"));
  EXPECT_NE(styleOf(" Calculator"), styleOf(" Second"));
  EXPECT_EQ(s_->Quit(), 0);
}

// "Press any key": the key that ends the DOS screen of Alt-O is used up
// there; F3 pressed to come back does not also quit the menu.
TEST_F(TerminalTypes, TheKeyThatEndsTheDosScreenActsOnce) {
  ASSERT_TRUE(s_->Start());
  s_->Pane().SendKeys({"M-o"});
  ASSERT_TRUE(session::WaitUntil([&] { return s_->Pane().Query("#{alternate_on}") == "0"; }, 5));
  s_->Pane().SendKeys({"F3"});
  ASSERT_TRUE(s_->WaitUntilGone("no such text"));
  ASSERT_TRUE(s_->Pane().WaitFor("F3 Exit"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(s_->ExitCode(), -1) << "the menu quit on the key that ended the DOS screen";
  EXPECT_EQ(s_->Quit(), 0);
}

// A burst of keys in one read all act: "12+34*2" then Enter gives 80.
TEST_F(TerminalTypes, TheCalculatorTakesABurstOfKeys) {
  ASSERT_TRUE(s_->Start());
  s_->Pane().SendKeys({"Enter"});
  ASSERT_TRUE(s_->Pane().WaitFor("F2 Equation"));
  s_->Pane().SendKeys({"-l", "12+34*2"});
  s_->Pane().SendKeys({"Enter"});
  EXPECT_TRUE(s_->Pane().WaitFor("\u2502 80 ")) << "the calculator did not get every key";
  s_->Pane().SendKeys({"Escape"});
  ASSERT_TRUE(s_->WaitUntilGone("F2 Equation"));
  ASSERT_TRUE(s_->Pane().WaitFor("F3 Exit"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the shell started again
  EXPECT_EQ(s_->Quit(), 0);
}

}  // namespace
