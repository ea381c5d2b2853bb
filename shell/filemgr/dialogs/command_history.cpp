/*
 * Keeps the recalled lines in an array backed by a text file: loading fills the array, adding
 * shifts it and rewrites the whole file, and recalling only moves the position in it.
 */
#include "shell/filemgr/dialogs/command_history.h"

#include <vector>

#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_state.h"

namespace filemgr {
namespace {

constexpr size_t kLineMax = 80;

std::string HistoryPath() { return menu::JoinDir(menu::shell.startDir, kHistoryFile); }

}  // namespace

bool CommandHistory::Holds(const std::string& text) const {
  for (const std::string& e : entries) {
    if (e == text) return true;
  }
  return false;
}

CommandHistory LoadHistory() {
  CommandHistory history;
  std::vector<std::string> lines;
  if (menu::ReadTextLines(HistoryPath(), kLineMax, lines) != 0) return history;
  for (size_t k = 0; k < lines.size() && k < history.entries.size(); ++k) {
    history.entries[k] = lines[k];
  }
  return history;
}

void AddToHistory(CommandHistory& history, const std::string& text) {
  // Runs from the end down, so that each entry is copied before it is overwritten.
  for (int k = kHistorySize - 1; k > 0; --k) history.entries[k] = history.entries[k - 1];
  history.entries[0] = text.substr(0, kLineMax);
  std::vector<std::string> lines(history.entries.begin(), history.entries.end());
  menu::WriteFileDurably(HistoryPath(), menu::JoinTextLines(lines));
}

bool RecallHistory(CommandHistory& history, bool older, std::string& text) {
  int pos = history.position;
  // Fifteen steps try every entry once. From position 0, older goes to 1, while newer goes to 0
  // and wraps to 15.
  for (int tries = 0; tries < kHistorySize; ++tries) {
    pos += older ? 1 : -1;
    if (pos > kHistorySize) pos = 1;
    if (pos < 1) pos = kHistorySize;
    if (!history.entries[pos - 1].empty()) {
      history.position = pos;
      text = history.entries[pos - 1];
      return true;
    }
  }
  return false;
}

}  // namespace filemgr
