/*
 * Drives the menu file and settings parsers with arbitrary text and aborts the process when a
 * result leaves its limits. The menu path splits the text into lines, converts an old-style file,
 * then parses, sorts, rewrites and searches group by group before trying a swap of two groups.
 * Results without a check are dropped: there the run only has to finish without crashing.
 */
#include "tests/shell/fuzz/reader_inputs.h"

#include <cstdlib>

#include "base/text.h"
#include "shell/menu/menu_file/find_in_group.h"
#include "shell/menu/menu_file/group_swap.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/old_menu.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/settings.h"

namespace menu {
namespace {

// Aborts instead of using assert, so the check also holds in builds with NDEBUG.
void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

void ExerciseMenuReaders(std::string_view text) {
  std::vector<std::string> lines = base::SplitDosLines(text, kMenuLineMax);
  for (const std::string& line : lines) Require(line.size() <= kMenuLineMax);
  MenuGroup group;
  bool old = ParseGroupNames(lines, group);
  if (old) ConvertOldLines(lines);
  for (int g = 1; g <= kGroups; ++g) {
    ParseGroupEntries(lines, g, group);
    Require(group.entryCount >= 0 && group.entryCount <= kMaxEntries);
    SortEntries(group);
    bool found = false;
    std::string title = group.entryCount > 0 ? group.entries[0].title : "x";
    for (int cmd : {kCmdGroupName, kCmdAdd, kCmdEdit, kCmdRemove, kCmdMove}) {
      RewriteLines(lines, cmd, g, GroupTag(g) + " name", title, MenuEntry{}, found);
    }
    SearchGroupLines(lines, GroupTag(g), title);
  }
  std::vector<std::string> wide = base::SplitDosLines(text, 255);
  SwapParts parts = SplitForSwap(wide, "[B]", "[K]");
  // The second part goes in before the first, which is what exchanges the two groups.
  MergeSwapped(parts.rest, parts.second, parts.first, "[B]", "[K]");
  IsWholeMenuFile(text);
}

void ExerciseSettingsReader(std::string_view text) {
  ShellState s;
  s.startDir = "C:\\TAMBRIL";
  ParseSettings(text, s);
  Require(s.groupNo >= 1 && s.groupNo <= kGroups);
  Require(s.entryNo >= 1 && s.entryNo <= 56);
  Require(s.deskChar != 0 && s.deskFore <= 15 && s.deskBack <= 7);
  Require(s.command.size() <= 80 && s.runDir.size() <= 80);
}

}  // namespace menu
