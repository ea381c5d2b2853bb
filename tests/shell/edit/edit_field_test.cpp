// The line editor of the menu's dialogs.
#include "shell/edit/edit_field.h"

#include <gtest/gtest.h>

#include "tests/harness/harness.h"
#include "tui/tui.h"

namespace edit {
namespace {

using harness::Script;

// The field starts at column 22 of row 12. width is the number of columns shown and maxLen the
// number of characters that may be stored, so a width below maxLen makes the field scroll. saveRow
// is the row where a click can mean F2.
FieldSetup Field(int width, size_t maxLen) {
  FieldSetup setup;
  setup.col = 22;
  setup.row = 12;
  setup.width = width;
  setup.maxLen = maxLen;
  setup.fg = 11;
  setup.bg = 6;
  setup.saveRow = 17;
  return setup;
}

// The script must hold a key or click that ends the field. Otherwise ScriptEnded leaves this
// helper and the test fails, which is why the tests of the screen call EditField themselves inside
// a try.
FieldResult Edit(const std::string& initial, const FieldSetup& setup, const Script& script) {
  harness::StartHeadless(script);
  return EditField(initial, setup);
}

TEST(EditField, TypingAndMoving) {
  const struct {
    const char* what;
    const char* initial;
    Script script;
    const char* text;
  } cases[] = {
      {"typing replaces the old value", "C:\\OLD", Script().Keys("new\r"), "new"},
      {"Right first, then typing inserts", "C:\\OLD", Script().Key(tui::kKeyLeft).Keys("X\r"),
       "C:\\OLXD"},
      {"a space does not replace", "ab", Script().Keys(" c\r"), "ab c"},
      {"Home and Del", "abc", Script().Key(tui::kKeyHome).Key(tui::kKeyDel).Keys("\r"), "bc"},
      {"Backspace", "abc", Script().Key(tui::kKeyBackspace).Key(tui::kKeyBackspace).Keys("\r"),
       "a"},
      {"Left at the start stays", "ab", Script().Key(tui::kKeyHome).Key(tui::kKeyLeft).Keys("x\r"),
       "xab"},
      {"End, then typing appends", "ab", Script().Key(tui::kKeyHome).Key(tui::kKeyEnd).Keys("c\r"),
       "abc"},
      {"no more than the stored maximum", "", Script().Keys("abcdefghijkl\r"), "abcdefghij"},
  };
  for (const auto& c : cases) {
    // Five columns are shown and ten characters stored, so several values are wider than the
    // field. The cursor starts behind the last character: one Left in "C:\OLD" puts it before the
    // D, and X gives "C:\OLXD". Of the twelve letters typed in the last case, ten stay.
    FieldResult r = Edit(c.initial, Field(5, 10), c.script);
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.key, tui::kKeyEnter) << c.what;
  }
}

// A stored value longer than the field (a directory of 80 characters in a
// field of 50) takes one more character where the cursor is and keeps every
// other one; the field scrolls to show the cursor.
TEST(EditField, ALongValueScrollsAndLosesNothing) {
  // Sixty letters and ten digits make 70 characters. Left moves the cursor from 70 to 69, onto the
  // 9, so X goes in at index 69 and the result has 71.
  std::string value(60, 'a');
  value += "0123456789";
  FieldResult r = Edit(value, Field(50, 80), Script().Key(tui::kKeyLeft).Keys("X\r"));
  std::string expected = value;
  expected.insert(69, "X");
  EXPECT_EQ(r.text, expected);
  // The same keys without Enter: the script ends inside the field, which leaves it on the screen
  // as it was last drawn.
  harness::StartHeadless(Script().Key(tui::kKeyLeft).Keys("X"));
  try {
    EditField(value, Field(50, 80));
  } catch (const harness::ScriptEnded&) {
  }
  // The last 50 characters are shown, the cursor on the 9 after the X.
  EXPECT_EQ(harness::Text(22, 12, 50), expected.substr(21, 50));
  // The 9 is at index 70, which is 49 places after the first one shown, and so in the field's last
  // column, 71.
  EXPECT_EQ(harness::CursorCol(), 22 + 49);
  EXPECT_EQ(harness::Text(22, 13, 1), " ");  // nothing spills onto the next row

  // A full field takes nothing more and drops nothing.
  std::string full(80, 'b');
  // The cursor is moved inside the value first, so that the c is a real insertion and not the
  // first key that replaces the old value.
  r = Edit(full, Field(50, 80), Script().Key(tui::kKeyHome).Key(tui::kKeyRight).Keys("c\r"));
  EXPECT_EQ(r.text, full);
}

TEST(EditField, KeysAndClicksThatEndIt) {
  const struct {
    const char* what;
    Script script;
    uint8_t key;
    bool clicked;
  } cases[] = {
      {"Tab", Script().Key(tui::kKeyTab), tui::kKeyTab, false},
      {"Esc", Script().Key(tui::kKeyEsc), tui::kKeyEsc, false},
      {"F2", Script().Key(tui::kKeyF2), tui::kKeyF2, false},
      {"F3", Script().Key(tui::kKeyF3), tui::kKeyF3, false},
      {"Up", Script().Key(tui::kKeyUp), tui::kKeyUp, false},
      {"Down", Script().Key(tui::kKeyDown), tui::kKeyDown, false},
      {"a right click is Esc", Script().Click(5, 5, 2), tui::kKeyEsc, false},
      {"a click on the save hint is F2", Script().Click(40, 17), tui::kKeyF2, true},
      {"a click beside it is Enter", Script().Click(46, 17), tui::kKeyEnter, true},
      {"a click elsewhere is Enter", Script().Click(30, 14), tui::kKeyEnter, true},
  };
  for (const auto& c : cases) {
    // The entry form draws its save hint in columns 35 to 45 of row 17. Column 40 is therefore on
    // it and 46 the first one beside it. A right click gives Esc without setting clicked, so
    // callers see it as the key.
    FieldResult r = Edit("x", Field(5, 5), c.script);
    EXPECT_EQ(r.key, c.key) << c.what;
    EXPECT_EQ(r.clicked, c.clicked) << c.what;
  }
  FieldSetup upper = Field(2, 2);
  upper.upperKeys = true;
  EXPECT_EQ(Edit("", upper, Script().Keys("c\r")).text, "C");
}

TEST(EditField, ItsLook) {
  // There is no ending key, so the field is still open when its colours are read.
  harness::StartHeadless(Script().Keys("ab"));
  try {
    EditField("", Field(18, 18));
  } catch (const harness::ScriptEnded&) {
  }
  EXPECT_EQ(harness::Text(22, 12, 3), "ab ");
  // The 18 columns run from 22 to 39. Column 21 has the field's colours too, as a margin on the
  // left, but column 40 does not.
  EXPECT_EQ(harness::Attr(21, 12), tui::MakeAttr(11, 6));
  EXPECT_EQ(harness::Attr(39, 12), tui::MakeAttr(11, 6));
  EXPECT_NE(harness::Attr(40, 12), tui::MakeAttr(11, 6));
  // Two characters typed from column 22 leave the cursor at 24.
  EXPECT_EQ(harness::CursorCol(), 24);
  EXPECT_FALSE(harness::CursorHidden());
}

}  // namespace
}  // namespace edit
