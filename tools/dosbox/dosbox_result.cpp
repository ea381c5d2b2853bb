/*
 * Turns the text of a result file into a DosboxResult. The text is cut into trimmed, non-empty
 * lines, which are then read by position: exit code, current directory, mounted drives. One
 * malformed line rejects the whole text.
 */
#include "tools/dosbox/dosbox_result.h"

#include "base/text.h"

namespace dosbox {
namespace {

// The views point into text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = base::TrimBlanks(text.substr(start, end - start));
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// "C:\GAMES" gives 'C' and "\GAMES", "C:\" gives 'C' and "".
bool ParseDirectory(std::string_view line, char& letter, std::string& dir) {
  if (line.size() < 3 || line[1] != ':' || line[2] != '\\') return false;
  letter = base::AsciiUpper(line[0]);
  if (letter < 'A' || letter > 'Z') return false;
  dir = line.size() == 3 ? "" : std::string(line.substr(2));
  return true;
}

}  // namespace

bool ParseDosboxResult(std::string_view text, DosboxResult& result) {
  std::vector<std::string_view> lines = Lines(text);
  // The code needs its leading zeros: "007" gives 7, while "7" is rejected.
  if (lines.size() < 2 || lines[0].size() != 3) return false;
  int code = 0;
  for (char c : lines[0]) {
    if (c < '0' || c > '9') return false;
    code = code * 10 + (c - '0');
  }
  if (code > 255) return false;
  // Cleared once the exit code is accepted, so a bad directory line further on returns false with
  // result partly filled.
  result = {};
  result.exitCode = code;
  std::string dir;
  // Only the letter of the current drive is kept; its directory goes into dir and is overwritten
  // by the lines below.
  if (!ParseDirectory(lines[1], result.currentLetter, dir)) return false;
  for (size_t i = 2; i < lines.size(); ++i) {
    char letter = 0;
    if (!ParseDirectory(lines[i], letter, dir)) return false;
    result.directories.emplace_back(letter, dir);
  }
  return true;
}

}  // namespace dosbox
