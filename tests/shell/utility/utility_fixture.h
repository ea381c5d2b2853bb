// What the tests of the viewer, the searches and the finder share: a sandbox
// whose home C:\TAMBRIL is the shell's start directory, a fresh search
// state, and code run on scripted keys until it ends or the script does.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "shell/menu/shell_state.h"
#include "shell/utility/search/search_state.h"
#include "tests/shell/dos_sandbox.h"

namespace utility {

class UtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu::shell = menu::ShellState{};
    menu::shell.startDir = "C:\\TAMBRIL";
    search = SearchState{};
  }
  // True when the code ended before the script did (the screen then shows
  // what the code left; otherwise what it waited on).
  static bool RunScripted(const harness::Script& keys, const std::function<void()>& code) {
    harness::Feed(keys);
    try {
      code();
    } catch (const harness::ScriptEnded&) {
      return false;
    }
    return true;
  }
  sandbox::Sandbox sb_;
};

}  // namespace utility
