/*
 * Walks the lines from the header that begins with the tag down to the next line starting with
 * "[", and answers whether a title is taken or the section is full. FindInGroup feeds this walk
 * from the menu file.
 */
#include "shell/menu/menu_file/find_in_group.h"

#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/menu_file/titles.h"

namespace menu {

namespace {
constexpr int kFullSectionLines = 4 * kMaxEntries;
}

GroupSearch SearchGroupLines(const std::vector<std::string>& lines, const std::string& tag,
                             const std::string& title) {
  size_t at = 0;
  while (at < lines.size() && lines[at].compare(0, tag.size(), tag) != 0) ++at;
  if (at == lines.size()) return GroupSearch::kAbsent;
  int counted = 0;
  for (++at; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (line.compare(0, 1, "[") == 0) break;
    // Every fourth line is an entry's title; the others are its fields.
    if (counted % 4 == 0 && SameTitle(line, title)) return GroupSearch::kExists;
    if (++counted == kFullSectionLines) return GroupSearch::kFull;
  }
  return GroupSearch::kAbsent;
}

GroupSearch FindInGroup(const std::string& tag, const std::string& title) {
  std::vector<std::string> lines;
  if (ReadTextLines(MenuFile(), kMenuLineMax, lines) != 0) return GroupSearch::kAbsent;
  return SearchGroupLines(lines, tag, title);
}

}  // namespace menu
