// The interpreter's test drives (C: and D: on a fresh folder) with DOSBox
// run headless: SDL's dummy video and sound drivers, temporary files and a
// home folder of the test's own, so that a run leaves nothing elsewhere.
// Skips when DOSBox is not installed.
#pragma once

#include <string>

#include "tests/tools/command/command_runner.h"
#include "tests/tools/dosbox/com_program.h"

namespace dosbox_test {

class DosboxTest : public command_test::CommandTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A .COM program at `relative` (as for Host).
  void WriteCom(const std::string& relative, const ComSteps& steps);
  // An executable host script at `relative`.
  void WriteScript(const std::string& relative, const std::string& text);
  // The entries left in the temporary folder and the home folder.
  std::string Leftovers() const;
};

}  // namespace dosbox_test
