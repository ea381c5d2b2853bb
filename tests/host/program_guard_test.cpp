/*
 * Checks how host::GuardMain ends a program: a returned value becomes the result, while an
 * exception gives one line of error output and the internal error exit code. The table test runs
 * its bodies in child processes; the last test runs a probe program inside tmux to see the
 * terminal restored.
 */
#include "host/program_guard.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/tmux.h"

namespace {

using ::testing::ExitedWithCode;

int ThrowOutOfRange() { throw std::out_of_range("basic_string::insert"); }
int ThrowNumber() { throw 42; }
int ThrowTwoLines() { throw std::runtime_error("first\nsecond"); }
void ThrowLogicError() { throw std::logic_error("from a noexcept function"); }
// An exception leaving a noexcept function calls std::terminate, so no catch around the body ever
// sees it; this covers the path through the terminate handler.
void LeaveNoexcept() noexcept { ThrowLogicError(); }
int CallNoexcept() {
  LeaveNoexcept();
  return 0;
}

TEST(ProgramGuard, AnExceptionEndsTheProgramWithOneLine) {
  const struct {
    int (*body)();
    const char* line;
  } cases[] = {
      {ThrowOutOfRange, "^TAMBRILU: internal error: basic_string::insert\n$"},
      {ThrowNumber, "^TAMBRILU: internal error: unknown exception\n$"},
      {ThrowTwoLines, "^TAMBRILU: internal error: first second\n$"},
      {CallNoexcept, "^TAMBRILU: internal error: from a noexcept function\n$"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(host::GuardMain("TAMBRILU", c.body), ExitedWithCode(host::kInternalErrorExit),
                c.line);
  }
}

TEST(ProgramGuard, ABodyThatReturnsGivesItsExitCode) {
  // Here GuardMain runs in the test process itself, so the terminate handler is put back for the
  // tests that follow.
  std::terminate_handler before = std::get_terminate();
  EXPECT_EQ(host::GuardMain("TAMBRILU", [] { return 3; }), 3);
  std::set_terminate(before);
}

// In a real terminal: the program had it raw, on the alternate screen, with
// mouse reporting; after the exception the shell's terminal is as it was.
TEST(ProgramGuard, TheTerminalComesBack) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const char* how : {"throw", "noexcept"}) {
    harness::Tmux t("before=$(stty -g); " + harness::ProgramPath("guard_probe") + " " + how +
                    "; echo \"exit=$?\"; [ \"$before\" = \"$(stty -g)\" ] && echo tty-as-before;"
                    " sleep 30");
    // The marker is echoed last and only if both stty readings agree, so the exit code is already
    // on screen by then.
    ASSERT_TRUE(t.WaitFor("tty-as-before")) << how;
    std::string shown;
    for (const std::string& line : t.Lines()) shown += line + "\n";
    EXPECT_NE(shown.find("GUARDPROBE: internal error: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("exit=70"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("the text screen"), std::string::npos) << shown;
    EXPECT_EQ(t.Query("#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"),
              "0000");
  }
}

}  // namespace
