/*
 * Builds menu files and runs the shell's editing commands on them with scripted input. Start
 * writes the file, resets the global shell state, loads a group and draws the menu; Edit and
 * Dispatch then work on that state, so Start has to come first. Both report a script that ran out
 * as false, which leaves an open dialog on the screen to be examined. The remaining methods read
 * the results back from the file, the recorded beeps and the screen.
 */
#include "tests/shell/edit/edit_fixture.h"

#include "base/text.h"
#include "shell/edit/edit_command.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_main.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"

namespace edit_test {

std::string MenuText(const std::vector<std::vector<std::string>>& sections) {
  std::vector<std::string> lines;
  for (const std::string& header : menu::DefaultMenuLines()) {
    const std::vector<std::string>* replaced = nullptr;
    for (const auto& s : sections) {
      // Only the tag, such as "[A]", is compared, so a section may carry any name. If two sections
      // have the same tag, the later one is used.
      if (!s.empty() && s[0].compare(0, 3, header.substr(0, 3)) == 0) replaced = &s;
    }
    if (replaced == nullptr) {
      lines.push_back(header);
    } else {
      lines.insert(lines.end(), replaced->begin(), replaced->end());
    }
  }
  return menu::JoinTextLines(lines);
}

std::vector<std::string> Entry(const std::string& title, const std::string& dir,
                               const std::string& command, const std::string& description) {
  // Each line below the title is stored with a leading blank, so an empty description is a line of
  // one blank.
  return {title, " " + dir, " " + command, " " + description};
}

void EditTest::Start(const std::string& menu, int groupNo, int entryNo) {
  // Without a menu text nothing is written, and a file from an earlier Start would stay.
  if (!menu.empty()) sb_.Write(kMenuFile, menu);
  menu::shell = menu::ShellState{};
  menu::shell.startDir = "C:\\TAMBRIL";
  menu::shell.groupNo = static_cast<uint8_t>(groupNo);
  menu::shell.prevGroupNo = static_cast<uint8_t>(groupNo);
  menu::shellParts = menu::ShellParts{};
  menu::shellParts.editCommand = edit::EditCommand;
  // The group number must be set before this, since it selects what is loaded. A failure here ends
  // only Start, not the test that called it.
  ASSERT_EQ(menu::LoadGroup(), 0);
  menu::shell.entryNo = static_cast<int16_t>(entryNo);
  menu::DrawMainFrame();
  menu::DrawGroupList();
  menu::HighlightGroup(groupNo, groupNo);
  if (menu::shell.groupEmpty) {
    menu::DrawEmptyGroup();
  } else {
    menu::DrawEntryBox();
  }
}

bool EditTest::Edit(uint8_t code, const harness::Script& script) {
  harness::Feed(script);
  // Set before the call so that tests can tell whether the command cleared the code or left it.
  menu::shell.commandCode = code;
  try {
    edit::EditCommand(code, menu::shell.entryNo);
  } catch (const harness::ScriptEnded&) {
    return false;
  }
  return true;
}

bool EditTest::Dispatch(uint8_t code, const harness::Script& script) {
  harness::Feed(script);
  menu::shell.commandCode = code;
  try {
    menu::Dispatch();
  } catch (const harness::ScriptEnded&) {
    return false;
  }
  return true;
}

std::vector<std::string> EditTest::MenuLines() const {
  return base::SplitDosLines(sb_.Read(kMenuFile), 255);
}

std::vector<std::string> EditTest::Section(char letter) const {
  std::vector<std::string> lines = MenuLines(), out;
  std::string tag = std::string("[") + letter + "]";
  bool in = false;
  for (const std::string& line : lines) {
    // Any line that begins with "[" starts a section and switches copying on or off. For letter A,
    // "[A] Tools" turns it on and "[B] Games" turns it off again.
    if (line.compare(0, 1, "[") == 0) in = line.compare(0, 3, tag) == 0;
    if (in) out.push_back(line);
  }
  return out;
}

int EditTest::BeepsOf(int freq, int ms) const {
  int count = 0;
  for (const host::Beeped& b : harness::Beeps()) {
    if (b.freq == freq && b.ms == ms) ++count;
  }
  return count;
}

bool EditTest::ScreenHas(const std::string& text) const {
  return harness::Dump().find(text) != std::string::npos;
}

}  // namespace edit_test
