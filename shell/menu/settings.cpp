/*
 * Converts the shell's state to and from the lines of its settings file. A line is known only by
 * its position, so ParseSettingsLines and FormatSettings must name the same fields in the same
 * order. Parsing sets the defaults first and then replaces each one for which the file has a
 * usable line. ReadSettings and WriteSettings work on the global `shell`, whose `startDir` must be
 * set before, as it gives the file's path and the default directories.
 */
#include "shell/menu/settings.h"

#include <charconv>

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/errors.h"
#include "launcher/handoff.h"
#include "shell/menu/menu_file/text_file.h"

namespace menu {
namespace {

// A number of the file as the field takes it: `fallback` when the line is not
// a decimal number (blanks around it allowed) or lies outside [low, high].
int NumberOr(const std::string& line, int low, int high, int fallback) {
  std::string_view number = base::TrimBlanks(line);
  if (number.empty()) return fallback;
  const char* begin = number.data();
  const char* end = number.data() + number.size();
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
  if (*begin == '+') ++begin;
  long value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return fallback;
  if (value < low || value > high) return fallback;
  return static_cast<int>(value);
}

// Keeps the drive, colon and backslash: C:\MENU gives C:\.
std::string DriveRoot(const std::string& dir) { return dir.substr(0, 3); }

// The lines of the file in order; `Next` is false past the last one, so that
// a missing line keeps its field's default.
struct LineCursor {
  std::vector<std::string> lines;
  size_t at = 0;
  bool Next(std::string& out) {
    if (at >= lines.size()) return false;
    out = lines[at++];
    return true;
  }
};

void TextField(LineCursor& c, std::string& field) {
  std::string line;
  if (c.Next(line)) field = line.substr(0, handoff::kLineMax);
}

// The field's present value serves as the fallback, so the defaults must be in place before the
// call. The range is checked before the cast, which keeps a value like 300 from wrapping in a
// one-byte field. With the limits 1 to 12, a group line of "13" leaves the default 1.
template <typename T>
void NumberField(LineCursor& c, T& field, int low, int high) {
  std::string line;
  if (c.Next(line)) field = static_cast<T>(NumberOr(line, low, high, field));
}

}  // namespace

void SetSettingsDefaults(ShellState& s) {
  ClearHandoff(s);
  s.entryNo = 1;
  s.groupNo = 1;
  s.line7 = 0;
  s.commandCode = kCmdNone;
  s.fileManagerPath = "C:\\";
  s.fileManagerDir = DriveRoot(s.startDir);
  s.sortMode = 2;
  s.line12 = 0;
  s.line13 = "0";
  s.deskFore = base::kLightGrey;
  s.deskBack = base::kBrown;
  s.deskChar = 176;
  for (int pane = 0; pane < 2; ++pane) {
    s.panePath[pane] = "C:\\";
    s.paneDir[pane] = DriveRoot(s.startDir);
  }
  s.paneLayout = 1;
}

void ParseSettings(std::string_view text, ShellState& s) {
  ParseSettingsLines(base::SplitDosLines(text, handoff::kLineMax), s);
}

void ParseSettingsLines(const std::vector<std::string>& lines, ShellState& s) {
  SetSettingsDefaults(s);
  LineCursor c{lines};
  TextField(c, s.command);
  TextField(c, s.runKind);
  TextField(c, s.runDir);
  TextField(c, s.runName);
  NumberField(c, s.entryNo, 1, 56);
  NumberField(c, s.groupNo, 1, kGroups);
  NumberField(c, s.line7, 0, 255);
  NumberField(c, s.commandCode, 0, 255);
  TextField(c, s.fileManagerPath);
  TextField(c, s.fileManagerDir);
  NumberField(c, s.sortMode, 2, 5);
  NumberField(c, s.line12, 0, 255);
  TextField(c, s.line13);
  NumberField(c, s.deskFore, 0, 15);
  NumberField(c, s.deskBack, 0, 7);
  NumberField(c, s.deskChar, 0, 255);
  for (int pane = 0; pane < 2; ++pane) {
    TextField(c, s.panePath[pane]);
    TextField(c, s.paneDir[pane]);
  }
  NumberField(c, s.paneLayout, 0, 2);
  // Black on black or character 0 passes the single range checks, but the pattern would not show,
  // so all three values return to their defaults together.
  if ((s.deskFore == base::kBlack && s.deskBack == base::kBlack) || s.deskChar == 0) {
    s.deskFore = base::kLightGrey;
    s.deskBack = base::kBrown;
    s.deskChar = 176;
  }
}

std::string FormatSettings(const ShellState& s) {
  std::string out;
  auto line = [&out](const std::string& text) { out += text + "\r\n"; };
  auto number = [&line](int value) { line(std::to_string(value)); };
  line(s.command);
  line(s.runKind);
  line(s.runDir);
  line(s.runName);
  number(s.entryNo);
  number(s.groupNo);
  number(s.line7);
  number(s.commandCode);
  line(s.fileManagerPath);
  line(s.fileManagerDir);
  number(s.sortMode);
  number(s.line12);
  line(s.line13);
  number(s.deskFore);
  number(s.deskBack);
  number(s.deskChar);
  for (int pane = 0; pane < 2; ++pane) {
    line(s.panePath[pane]);
    line(s.paneDir[pane]);
  }
  number(s.paneLayout);
  return out;
}

void ReadSettings() {
  // A change still pending would make Dispatch set `entryNo` back to 1 and lose the entry read
  // here.
  shell.groupChangePending = false;
  std::vector<std::string> lines;
  int error = handoff::ReadLines(handoff::FilePath(shell.startDir), lines);
  // The defaults go into `shell` first because WriteSettings formats what is there; if that write
  // fails, the shell still runs on them.
  if (error == dos::kErrFileNotFound) {
    SetSettingsDefaults(shell);
    WriteSettings();
    return;
  }
  // A file that exists but cannot be read is left alone: defaults for now.
  ParseSettingsLines(lines, shell);
}

int WriteSettings() {
  return WriteFileDurably(handoff::FilePath(shell.startDir), FormatSettings(shell));
}

}  // namespace menu
