// A sandbox drive with a menu file, the main menu drawn on the current group,
// and the editing commands run on it with scripted keys and clicks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/dos_sandbox.h"

namespace edit_test {

constexpr const char* kMenuFile = "TAMBRIL/TAMBRIL.MNU";

// The twelve default headers with `sections` put in place of theirs: each a
// header line followed by its entries' lines.
std::string MenuText(const std::vector<std::vector<std::string>>& sections);
// The four stored lines of an entry.
std::vector<std::string> Entry(const std::string& title, const std::string& dir = "C:\\",
                               const std::string& command = "GO.BAT",
                               const std::string& description = "");

class EditTest : public ::testing::Test {
 protected:
  // Writes the menu (none: a fresh home), loads group `groupNo` with entry
  // `entryNo` selected and draws the main menu.
  void Start(const std::string& menu, int groupNo, int entryNo = 1);
  // Runs the editing command with the script; false when the script ended
  // while the dialog was still waiting.
  bool Edit(uint8_t code, const harness::Script& script);
  // Runs the main loop's dispatch of the command (menu editing attached).
  bool Dispatch(uint8_t code, const harness::Script& script);

  std::vector<std::string> MenuLines() const;
  // The lines of group g's section, its header first.
  std::vector<std::string> Section(char letter) const;
  // The number of beeps of this frequency and length so far.
  int BeepsOf(int freq, int ms) const;
  bool ScreenHas(const std::string& text) const;

  sandbox::Sandbox sb_;
};

}  // namespace edit_test
