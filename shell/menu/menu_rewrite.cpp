/*
 * Changes the menu file as a list of lines: RewriteMenu reads them, RewriteLines copies them with
 * one change in the section that starts at the group's tag, and the result goes through a
 * temporary file before ReplaceMenuFile. An entry is four lines, in the order AppendEntry writes
 * them.
 */
#include "shell/menu/menu_rewrite.h"

#include "shell/menu/menu_replace.h"
#include "shell/menu/text_file.h"

namespace menu {
namespace {

void AppendEntry(std::vector<std::string>& out, const MenuEntry& entry) {
  out.push_back(entry.title);
  out.push_back(entry.directory);
  out.push_back(entry.command);
  out.push_back(entry.description);
}

// Removing the entry: one fewer, the selection stays on the list.
void CountRemoval() {
  // Tested before the count drops: removing entry 5 of 5 moves the selection to 4, while removing
  // the only entry leaves it at 1 and marks the group empty.
  bool wasLast = shell.entryNo >= menuGroup.entryCount;
  if (wasLast && menuGroup.entryCount > 1) --shell.entryNo;
  if (menuGroup.entryCount > 0) --menuGroup.entryCount;
  if (menuGroup.entryCount == 0) shell.groupEmpty = true;
}

}  // namespace

std::vector<std::string> RewriteLines(const std::vector<std::string>& lines, int cmd, int groupNo,
                                      const std::string& header, const std::string& oldTitle,
                                      const MenuEntry& newEntry, bool& found) {
  found = false;
  std::string tag = GroupTag(groupNo);
  std::vector<std::string> out;
  out.reserve(lines.size() + 4);
  size_t at = 0;
  while (at < lines.size() && lines[at].compare(0, 3, tag) != 0) out.push_back(lines[at++]);
  // Without a header for the group, nothing is changed and the result is a plain copy.
  if (at < lines.size()) {
    out.push_back(cmd == kCmdGroupName ? header : lines[at]);
    ++at;
    if (cmd == kCmdAdd) AppendEntry(out, newEntry);
    if (cmd != kCmdGroupName && cmd != kCmdAdd) {
      while (at < lines.size()) {
        const std::string& line = lines[at++];
        if (line.compare(0, 1, "[") == 0) {
          out.push_back(line);  // the next header: the entry is not in this group
          break;
        }
        if (line == oldTitle) {
          found = true;
          // The title line is already passed, so three more skip the rest of the entry; if the
          // file ends early, `at` may pass the end, which the closing loop's `<` allows.
          at += 3;
          if (cmd == kCmdEdit) AppendEntry(out, newEntry);
          break;
        }
        out.push_back(line);
      }
    }
  }
  while (at < lines.size()) out.push_back(lines[at++]);
  return out;
}

bool RewriteMenu(int cmd, const std::string& oldTitle, const MenuEntry& newEntry) {
  std::vector<std::string> lines;
  if (ReadTextLines(kMenuFile, kMenuLineMax, lines) != 0) return false;
  std::string header = GroupTag(shell.groupNo) + menuGroup.groupNames[shell.groupNo - 1];
  bool found = false;
  std::vector<std::string> out =
      RewriteLines(lines, cmd, shell.groupNo, header, oldTitle, newEntry, found);
  if (found && cmd == kCmdRemove) CountRemoval();
  if (WriteWholeFile(kMenuTempFile, JoinTextLines(out), false) != 0) return false;
  ReplaceMenuFile();
  return true;
}

}  // namespace menu
