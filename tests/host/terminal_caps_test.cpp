/*
 * Checks what ReadTerminalCaps makes of terminal descriptions: colour depth, screen, mouse and
 * palette strings, cursor motions, and whether the terminal is usable at all. A test builds
 * TerminalSettings, mostly with For, changes switches where needed, and compares the returned
 * TerminalCaps. The expected values follow the terminal entries, so they depend on the terminal
 * database of the machine.
 */
#include "host/terminal/terminal_caps.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TerminalSettings For(const char* term) {
  TerminalSettings s;
  s.term = term;
  return s;
}

TEST(TerminalCapsTest, EachTerminalAsItsEntryDescribesIt) {
  struct {
    const char* term;
    ColourDepth colours;
    bool alternateScreen, mouse, palette;
  } const cases[] = {
      {"xterm-256color", ColourDepth::k16, true, true, true},
      {"screen", ColourDepth::k8, true, true, false},
      {"tmux-256color", ColourDepth::k16, true, true, false},
      {"linux", ColourDepth::k8, false, true, true},
      {"vt100", ColourDepth::kMono, false, false, false},
      {"xterm-mono", ColourDepth::kMono, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCaps caps = ReadTerminalCaps(For(c.term));
    // Stops at the first unusable entry, since the other fields are compared only for a terminal
    // that can be driven.
    ASSERT_TRUE(caps.usable) << caps.refusal << " (ncurses-base)";
    EXPECT_EQ(caps.colours, c.colours);
    // An empty string stands for a missing capability, so the table's flag is compared with
    // non-emptiness: linux has no alternate screen and must give an empty enterScreen.
    EXPECT_EQ(!caps.enterScreen.empty(), c.alternateScreen);
    EXPECT_EQ(caps.mouse, c.mouse);
    EXPECT_EQ(!caps.setPalette.empty(), c.palette);
    EXPECT_EQ(!caps.resetPalette.empty(), c.palette);
    EXPECT_EQ(caps.startLineDrawing.empty(), false);
    // In the VT100 line drawing set q is the horizontal line, so the map has to contain it.
    EXPECT_EQ(caps.lineDrawing.find('q') != std::string::npos, true);
  }
}

// The motions are taken only in the forms the presenter writes: ansi's
// cursor left and down are CSI D and CSI B, not BS and LF, and it has no
// scrolling region; vt100 has no column or row address.
TEST(TerminalCapsTest, MotionsAsTheEntryGivesThem) {
  struct {
    const char* term;
    bool lineFeed, backspace, reverseIndex, column, row, repeat, margins;
  } const cases[] = {
      {"xterm-256color", true, true, true, true, true, true, true},
      {"screen", true, true, true, true, true, false, true},
      {"tmux-256color", true, true, true, true, true, false, true},
      {"linux", true, true, true, true, true, false, true},
      {"vt100", true, true, true, false, false, false, true},
      {"xterm-mono", true, true, true, false, false, false, true},
      {"ansi", false, false, false, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCaps caps = ReadTerminalCaps(For(c.term));
    ASSERT_TRUE(caps.usable) << caps.refusal;
    const Motions& m = caps.motions;
    EXPECT_TRUE(m.relative);
    EXPECT_TRUE(m.carriageReturn);
    EXPECT_EQ(m.lineFeed, c.lineFeed);
    EXPECT_EQ(m.backspace, c.backspace);
    EXPECT_EQ(m.reverseIndex, c.reverseIndex);
    EXPECT_EQ(m.column, c.column);
    EXPECT_EQ(m.row, c.row);
    EXPECT_EQ(m.repeat, c.repeat);
    EXPECT_EQ(m.margins, c.margins);
  }
}

TEST(TerminalCapsTest, TerminalsThatCannotBeDrivenAreRefused) {
  // Three ways to fail: an entry too poor to drive, an empty name and a name without an entry.
  // Each must also carry a reason in refusal.
  for (const char* term : {"dumb", "", "no-such-terminal-here"}) {
    TerminalCaps caps = ReadTerminalCaps(For(term));
    EXPECT_FALSE(caps.usable) << term;
    EXPECT_FALSE(caps.refusal.empty()) << term;
  }
  TerminalSettings unset;
  EXPECT_FALSE(ReadTerminalCaps(unset).usable);
}

TEST(TerminalCapsTest, SettingsChangeColoursAndPalette) {
  TerminalSettings s = For("xterm-256color");
  s.noColour = true;
  EXPECT_EQ(ReadTerminalCaps(s).colours, ColourDepth::kMono);
  EXPECT_TRUE(ReadTerminalCaps(s).setPalette.empty());
  // Settings start afresh, or noColour would still force kMono below.
  s = For("xterm-256color");
  s.keepPalette = true;
  EXPECT_TRUE(ReadTerminalCaps(s).setPalette.empty());
  EXPECT_EQ(ReadTerminalCaps(s).colours, ColourDepth::k16);
  s = For("tmux-256color");
  s.trueColour = true;  // no palette to set: 24-bit colour instead
  EXPECT_EQ(ReadTerminalCaps(s).colours, ColourDepth::kTrue);
  s = For("xterm-256color");
  s.trueColour = true;  // a palette is set rather than every cell coloured by value
  EXPECT_EQ(ReadTerminalCaps(s).colours, ColourDepth::k16);
  s.mouseOff = true;
  EXPECT_FALSE(ReadTerminalCaps(s).mouse);
}

// The VGA palette through xterm's initc: brown is 170,85,0 in ANSI slot 3.
TEST(TerminalCapsTest, ThePaletteIsTheVgaOne) {
  TerminalCaps caps = ReadTerminalCaps(For("xterm-256color"));
  // VGA and ANSI number colours with the red and blue bits swapped: VGA brown is 6, binary 110,
  // which becomes 011, slot 3. In hex, 170 and 85 are AA and 55.
  EXPECT_NE(caps.setPalette.find("\x1b]4;3;rgb:AA/55/00\x1b\\"), std::string::npos)
      << caps.setPalette;
  EXPECT_NE(caps.setPalette.find("\x1b]4;8;rgb:55/55/55\x1b\\"), std::string::npos);
  EXPECT_NE(caps.setPalette.find("\x1b]4;12;rgb:55/55/FF\x1b\\"), std::string::npos);
  // OSC 104 without a slot number resets the whole palette, so one short string undoes all the
  // slots set.
  EXPECT_EQ(caps.resetPalette, "\x1b]104\x07");
}

}  // namespace
}  // namespace host
