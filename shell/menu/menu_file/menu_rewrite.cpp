/*
 * Applies edits to the menu's lines in memory and then writes the outcome once. RewriteMenu wraps
 * a single edit of the current group in a MenuChange. RewriteMenuChanges runs each change through
 * RewriteLines on the result of the one before, writes the temporary file, has it replace the menu
 * and reads the menu back to judge success. RewriteMenu adjusts the in-memory counts only after a
 * confirmed removal.
 */
#include "shell/menu/menu_file/menu_rewrite.h"

#include "host/dos/errors.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/text_file.h"

namespace menu {
namespace {

void AppendEntry(std::vector<std::string>& out, const MenuEntry& entry) {
  out.push_back(entry.title);
  out.push_back(entry.directory);
  out.push_back(entry.command);
  out.push_back(entry.description);
}

bool NeedsEntry(int cmd) { return cmd != kCmdGroupName && cmd != kCmdAdd; }

}  // namespace

// Keeps entryNo on an entry that exists: removing the 5th of 5 moves it to 4, while removing the
// 2nd leaves it at 2, now the following entry. When the only entry goes, entryNo keeps its value
// and groupEmpty is set.
void CountRemoval() {
  bool wasLast = shell.entryNo >= menuGroup.entryCount;
  if (wasLast && menuGroup.entryCount > 1) --shell.entryNo;
  if (menuGroup.entryCount > 0) --menuGroup.entryCount;
  if (menuGroup.entryCount == 0) shell.groupEmpty = true;
}

std::vector<std::string> RewriteLines(const std::vector<std::string>& lines, int cmd, int groupNo,
                                      const std::string& header, const std::string& oldTitle,
                                      const MenuEntry& newEntry, bool& found) {
  found = false;
  std::string tag = GroupTag(groupNo);
  std::vector<std::string> out;
  out.reserve(lines.size() + 4);
  size_t at = 0;
  while (at < lines.size() && lines[at].compare(0, 3, tag) != 0) out.push_back(lines[at++]);
  if (at < lines.size()) {
    out.push_back(cmd == kCmdGroupName ? header : lines[at]);
    ++at;
    if (cmd == kCmdAdd) AppendEntry(out, newEntry);
    if (NeedsEntry(cmd)) {
      while (at < lines.size()) {
        const std::string& line = lines[at++];
        if (line.compare(0, 1, "[") == 0) {
          out.push_back(line);  // the next header: the entry is not in this group
          break;
        }
        if (line == oldTitle) {
          found = true;
          // The title is already passed; this skips directory, command and description. It may run
          // past the end, which the copy loop below tolerates.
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

RewriteResult RewriteMenuChanges(const std::vector<MenuChange>& changes) {
  std::vector<std::string> lines;
  if (ReadTextLines(MenuFile(), kMenuLineMax, lines) != 0) return RewriteResult::kNotWritten;
  for (const MenuChange& c : changes) {
    bool found = false;
    lines = RewriteLines(lines, c.cmd, c.groupNo, c.header, c.oldTitle, c.newEntry, found);
    // Returning here leaves the file untouched, even if earlier changes in the list succeeded.
    if (NeedsEntry(c.cmd) && !found) return RewriteResult::kEntryMissing;
  }
  std::string text = JoinTextLines(lines);
  if (WriteWholeFile(MenuTempFile(), text, false) != 0) return RewriteResult::kNotWritten;
  ReplaceMenuFile();
  // The command interpreter's delete and rename report nothing: what counts
  // is what the file holds now (a refused delete leaves the old file).
  std::string written;
  int error = ReadWholeFile(MenuFile(), written);
  if (error == dos::kErrFileNotFound && RestoreMenuFile())
    error = ReadWholeFile(MenuFile(), written);
  if (error != 0 || written != text) return RewriteResult::kNotWritten;
  return RewriteResult::kDone;
}

MenuChange CurrentGroupChange(int cmd, const std::string& oldTitle, const MenuEntry& newEntry) {
  MenuChange c;
  c.cmd = cmd;
  c.groupNo = shell.groupNo;
  // A name read by ParseGroupNames starts right after the tag, so joining the two gives a full
  // header line. groupNo must be 1 to 12 here.
  c.header = GroupTag(shell.groupNo) + menuGroup.groupNames[shell.groupNo - 1];
  c.oldTitle = oldTitle;
  c.newEntry = newEntry;
  return c;
}

RewriteResult RewriteMenu(int cmd, const std::string& oldTitle, const MenuEntry& newEntry) {
  RewriteResult result = RewriteMenuChanges({CurrentGroupChange(cmd, oldTitle, newEntry)});
  if (result == RewriteResult::kDone && cmd == kCmdRemove) CountRemoval();
  return result;
}

}  // namespace menu
