/*
 * Turns a numbered menu into a lettered one and puts it in place through the temporary file. The
 * caller must load again afterwards, since the file and the selection change but menuGroup does
 * not.
 */
#include "shell/menu/menu_file/old_menu.h"

#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/text_file.h"

namespace menu {

std::vector<std::string> ConvertOldLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size() + 8);
  int converted = 0;
  for (const std::string& line : lines) {
    std::string oldTag = "[" + std::to_string(converted + 1) + "]";
    // Only the next number in sequence is converted, so a later title beginning with "[1]" stays
    // as it is.
    if (converted < kGroups && line.compare(0, 3, oldTag) == 0) {
      ++converted;
      out.push_back(GroupTag(converted) + line.substr(3));
    } else {
      out.push_back(line);
    }
  }
  // Eight groups gain "[I] GROUP 9" to "[L] GROUP 12"; a count other than 8 or 4 gains none.
  if (converted == 8) {
    for (int g = 9; g <= kGroups; ++g) out.push_back(GroupTag(g) + " GROUP " + std::to_string(g));
  } else if (converted == 4) {
    for (int g = 5; g <= kGroups; ++g) out.push_back(GroupTag(g) + " GROUP " + GroupLetter(g));
  }
  return out;
}

int ConvertOldMenu() {
  std::vector<std::string> lines;
  int error = ReadTextLines(MenuFile(), kMenuLineMax, lines);
  if (error != 0) return error;
  error = WriteWholeFile(MenuTempFile(), JoinTextLines(ConvertOldLines(lines)), false);
  if (error != 0) return error;
  ReplaceMenuFile();
  shell.groupNo = 1;
  shell.entryNo = 1;
  return 0;
}

}  // namespace menu
