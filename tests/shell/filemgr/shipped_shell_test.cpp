// The file manager in the shipped TAMBRILM: Alt-D opens it, and a command
// typed at its DOS prompt is handed to the launcher with command code 160,
// so that the next start comes back into the file manager.
#include <gtest/gtest.h>

#include "host/dos/dirs.h"
#include "shell/menu/menu_file/text_file.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

class ShippedShell : public FileManagerTest {};

std::vector<std::string> Ini() {
  std::vector<std::string> lines;
  menu::ReadTextLines("C:\\TAMBRIL\\TAMBRIL.INI", 80, lines);
  return lines;
}

TEST_F(ShippedShell, AltDOpensTheFileManagerAndItsCommandsComeBackToIt) {
  harness::Script s;
  s.Key(tui::kKeyAltD).Key(tui::kKeyAltD).Keys("ECHO hi\r");
  EXPECT_EQ(harness::Run(harness::ProgramPath("tambrilm"), {}, s), menu::kExitHandoff);
  std::vector<std::string> ini = Ini();
  ASSERT_EQ(ini.size(), 21u);
  EXPECT_EQ(ini[0], "ECHO hi");
  EXPECT_EQ(ini[7], "160");

  // The next start (in the home directory, as the launcher starts it) opens
  // the file manager straight away: Esc leaves it for the menu, F3 quits.
  dos::ChangeDirAndDrive("C:\\TAMBRIL");
  harness::Script back;
  back.Key(tui::kKeyEsc).Key(tui::kKeyF3);
  EXPECT_EQ(harness::Run(harness::ProgramPath("tambrilm"), {}, back), menu::kExitQuit);
  EXPECT_EQ(Ini()[7], "48") << harness::Dump();
}

}  // namespace
}  // namespace filemgr
