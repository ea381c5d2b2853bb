/*
 * Puts a finished temporary file in the menu's place by flush, delete and rename, and closes the
 * gap if that sequence stopped after the delete. RestoreMenuFile accepts the temporary file only
 * if IsWholeMenuFile finds its structure complete.
 */
#include "shell/menu/menu_file/menu_replace.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "host/dos/errors.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/run/interpreter.h"

namespace menu {
namespace {

bool IsHeader(const std::string& line, char& letter) {
  if (line.size() < 3 || line[0] != '[' || line[2] != ']') return false;
  letter = line[1];
  return true;
}

}  // namespace

bool IsWholeMenuFile(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  std::vector<std::string> lines = base::SplitDosLines(text, 255);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  char letter = 0;
  if (lines.empty() || !IsHeader(lines[0], letter)) return false;
  char lastLetter = 0;
  size_t sectionLines = 0;
  for (const std::string& line : lines) {
    if (line.compare(0, 1, "[") != 0) {
      ++sectionLines;
      continue;
    }
    if (!IsHeader(line, letter) || letter <= lastLetter || letter > 'L') return false;
    // Checks the section just ended; the first header passes with 0 lines. 8 lines are two
    // entries, while 9 mean a cut or stray line.
    if (sectionLines % 4 != 0) return false;
    lastLetter = letter;
    sectionLines = 0;
  }
  return sectionLines % 4 == 0;
}

void ReplaceMenuFile() {
  // The new text must be on disk before the old file goes: after the delete,
  // "$$$$.$$$" is the only copy of the menu until the rename.
  SyncFile(MenuTempFile());
  RunInterpreter("del " + MenuFile());
  // DOS's rename takes no path in its second name, hence the bare file name.
  RunInterpreter("rename " + MenuTempFile() + " " + kMenuFile + ">NUL");
}

bool RestoreMenuFile() {
  std::string text;
  // Any other outcome, a readable menu included, leaves both files alone.
  if (ReadWholeFile(MenuFile(), text) != dos::kErrFileNotFound) return false;
  if (ReadWholeFile(MenuTempFile(), text) != 0 || !IsWholeMenuFile(text)) return false;
  return RenameFile(MenuTempFile(), MenuFile()) == 0;
}

}  // namespace menu
