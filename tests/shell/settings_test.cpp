/*
 * Checks how ParseSettings and FormatSettings turn the settings file into a ShellState and back.
 * The file has 21 lines without names, so a value is known by its line number alone. Most tests
 * format the defaults, damage or shorten the lines, join them again and parse them into a state
 * that already holds defaults. Comparing formatted text instead of single fields covers the 21
 * lines at once.
 */
#include "shell/menu/settings.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "shell/menu/menu_file/text_file.h"

namespace menu {
namespace {

ShellState Defaults(const std::string& startDir = "D:\\TAMBRIL") {
  ShellState s;
  s.startDir = startDir;
  // Runs after startDir is set, the same order in which the rewriter program prepares its state.
  SetSettingsDefaults(s);
  return s;
}

std::vector<std::string> Lines(const ShellState& s) {
  return base::SplitDosLines(FormatSettings(s), 255);
}

TEST(Settings, DefaultsAreThe21LinesOfAFirstStart) {
  std::vector<std::string> expected = {"0",  "0",    "0",    "0",    "1",    "1",    "0",
                                       "48", "C:\\", "D:\\", "2",    "0",    "0",    "7",
                                       "6",  "176",  "C:\\", "D:\\", "C:\\", "D:\\", "1"};
  EXPECT_EQ(Lines(Defaults()), expected);
  // Lines() splits the text and so hides the line ends; this looks at the raw bytes to pin CR LF.
  EXPECT_EQ(FormatSettings(Defaults()).substr(0, 6), "0\r\n0\r\n");
}

TEST(Settings, EveryFieldSurvivesARoundTrip) {
  ShellState s = Defaults();
  // The values set here differ from the defaults, so a field lost on the way would show up in
  // `back` as its default.
  s.command = "GOLF.EXE -fast";
  s.runKind = "RUNZIP";
  s.runDir = "C:\\GAMES";
  s.runName = "GOLF";
  s.entryNo = 7;
  s.groupNo = 12;
  s.commandCode = 160;
  s.fileManagerPath = "C:\\DOS\\";
  s.fileManagerDir = "C:\\DOS";
  s.sortMode = 5;
  s.line13 = "kept";
  s.deskFore = 15;
  s.deskBack = 1;
  s.deskChar = 177;
  s.panePath[0] = "D:\\A\\";
  s.paneDir[0] = "D:\\A";
  s.panePath[1] = "E:\\";
  s.paneDir[1] = "E:\\";
  s.paneLayout = 2;
  ShellState back = Defaults();
  ParseSettings(FormatSettings(s), back);
  EXPECT_EQ(FormatSettings(back), FormatSettings(s));
}

struct Damage {
  const char* what;
  int line;  // 1-based line to replace, 0 to cut the file after `keep` lines
  const char* text;
  size_t keep;
};

// Every damaged value falls back to its default: the shell never sees a
// group, entry, mode or colour outside its tables.
TEST(Settings, DamagedValuesTakeTheirDefaults) {
  // Many cases lie just past a limit: group 13 after 12, foreground 16 after 15, background 8
  // after 7, character 256 after a byte's 255. "3 4" shows that the whole line must be a number;
  // its leading 3 is not taken.
  const Damage cases[] = {
      {"group 0", 6, "0", 0},
      {"group 200", 6, "200", 0},
      {"group 13", 6, "13", 0},
      {"group letters", 6, "B", 0},
      {"entry past any group", 5, "999", 0},
      {"entry 0", 5, "0", 0},
      {"entry negative", 5, "-3", 0},
      {"entry letters", 5, "x1", 0},
      {"sort mode 9", 11, "9", 0},
      {"layout 3", 21, "3", 0},
      {"desk fore 16", 14, "16", 0},
      {"desk back 8", 15, "8", 0},
      {"desk char 256", 16, "256", 0},
      {"command code 300", 8, "300", 0},
      {"empty number", 6, "", 0},
      {"number and junk", 6, "3 4", 0},
  };
  for (const Damage& d : cases) {
    std::vector<std::string> lines = Lines(Defaults());
    lines[d.line - 1] = d.text;
    ShellState s = Defaults();
    s.groupNo = 99;  // must not survive either
    ParseSettings(JoinTextLines(lines), s);
    EXPECT_EQ(FormatSettings(s), FormatSettings(Defaults())) << d.what;
  }
}

TEST(Settings, MissingLinesKeepTheirDefaults) {
  for (size_t keep : {size_t{0}, size_t{1}, size_t{5}, size_t{20}}) {
    ShellState written = Defaults();
    written.command = "X";
    std::vector<std::string> lines = Lines(written);
    lines.resize(keep);
    ShellState s = Defaults();
    ParseSettings(JoinTextLines(lines), s);
    EXPECT_EQ(s.command, keep >= 1 ? "X" : "0") << keep;
    EXPECT_EQ(s.groupNo, 1) << keep;
    EXPECT_EQ(s.paneLayout, 1) << keep;
  }
}

TEST(Settings, BlackOnBlackOrAZeroCharacterBringsBackTheDefaultPattern) {
  struct {
    // Here the colours are within their own ranges, so it is the pair 0 on 0, or the character 0,
    // that is refused. The three values fall back together: 3, 2 and 0 give 7, 6 and 176, although
    // 3 and 2 would do alone.
    const char *fore, *back, *ch;
  } cases[] = {{"0", "0", "65"}, {"3", "2", "0"}};
  for (auto c : cases) {
    std::vector<std::string> lines = Lines(Defaults());
    lines[13] = c.fore;
    lines[14] = c.back;
    lines[15] = c.ch;
    ShellState s = Defaults();
    ParseSettings(JoinTextLines(lines), s);
    EXPECT_EQ(s.deskFore, 7);
    EXPECT_EQ(s.deskBack, 6);
    EXPECT_EQ(s.deskChar, 176);
  }
}

TEST(Settings, LongLinesAreCutAt80AndLineEndsMayBeBare) {
  std::string text = std::string(100, 'A') + "\nRUNARJ\r\n";
  ShellState s = Defaults();
  ParseSettings(text, s);
  EXPECT_EQ(s.command, std::string(80, 'A'));
  EXPECT_EQ(s.runKind, "RUNARJ");
}

}  // namespace
}  // namespace menu
