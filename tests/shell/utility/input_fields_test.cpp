// The one-line input fields of the searches and the finder.
#include "shell/utility/search/input_fields.h"

#include <gtest/gtest.h>

#include "shell/utility/search/search_state.h"
#include "tests/harness/harness.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace utility {
namespace {

using harness::Script;

// Runs one field on a fresh headless screen and returns its text. ScriptEnded is not caught here,
// so each script has to end the field itself with Enter, Esc or a click that does so.
std::string Field(const Script& keys, const std::string& initial = "*.*", int width = 38,
                  TextFieldKind kind = kFieldDialog) {
  harness::StartHeadless(keys);
  return TextField(initial, 32, 15, width, 4, 7, kind);
}

TEST(TextFieldTest, EditsAsTheDialogsNeed) {
  struct Case {
    const char* what;
    Script keys;
    std::string initial;
    int width;
    std::string text;
    // The key that closed the field, 13 for Enter or 27 for Esc. Clicks report the key they stand
    // for, so a caller need only look at search.lastKey.
    uint8_t lastKey;
  } cases[] = {
      {"typing replaces the offered text", Script().Keys("game\r"), "*.*", 38, "GAME", 13},
      {"End, then typing appends", Script().Key(tui::kKeyEnd).Keys("x\r"), "*.*", 38, "*.*X", 13},
      {"a blank keeps the text", Script().Keys(" a\r"), "AB", 38, "AB A", 13},
      {"Home, then typing inserts", Script().Key(tui::kKeyHome).Keys("\\\r"), "GAMES", 38,
       "\\GAMES", 13},
      {"Backspace and Del",
       Script().Key(tui::kKeyBackspace).Key(tui::kKeyHome).Key(tui::kKeyDel).Keys("\r"), "ABCD", 38,
       "BC", 13},
      {"Enter on an empty text is ignored", Script().Key(tui::kKeyBackspace).Keys("\rq\r"), "A", 38,
       "Q", 13},
      {"Esc ends an emptied field", Script().Key(tui::kKeyBackspace).Key(tui::kKeyEsc), "A", 38, "",
       27},
      {"a right click is Esc", Script().Click(1, 1, 2), "A", 38, "A", 27},
      {"appending stops at width - 1", Script().Keys("abcdef\r"), "", 4, "ABC", 13},
      {"a click on Enter = Accept accepts", Script().Click(40, 17), "X", 38, "X", 13},
      {"another click does nothing", Script().Click(10, 5).Keys("\r"), "X", 38, "X", 13},
  };
  for (const Case& c : cases) {
    // Field has to run before lastKey is read on the next line, because the field leaves its
    // closing key in the shared search state.
    EXPECT_EQ(Field(c.keys, c.initial, c.width), c.text) << c.what;
    EXPECT_EQ(search.lastKey, c.lastKey) << c.what;
  }
  // The viewer's kind: any left click accepts.
  EXPECT_EQ(Field(Script().Click(10, 5), "DOS", 20, kFieldClickAccepts), "DOS");
}

TEST(TextFieldTest, ShowsTheTextAndClearsTheViewersPlaceAfter) {
  harness::StartHeadless(Script().Keys("ab"));
  // The script has no Enter, so the field throws while waiting for a key and its look stays on the
  // screen to be checked.
  try {
    TextField("*.*", 32, 15, 38, 4, 7, kFieldDialog);
  } catch (const harness::ScriptEnded&) {
  }
  // The text starts at column 32, with one blank in the field's colour on its left. After two
  // letters the cursor stands at 32 + 2 = 34.
  EXPECT_EQ(harness::Text(31, 15, 4), " AB ");
  EXPECT_EQ(harness::Attr(31, 15), 0x74);
  EXPECT_EQ(harness::CursorCol(), 34);
  EXPECT_EQ(harness::CursorRow(), 15);
  harness::StartHeadless(Script().Keys("\r"));
  // Gives the row a colour of its own, 0x30, so that the columns the field touched can be told
  // from the rest.
  tui::ClearArea(1, 25, 80, 25, 0, 3);
  TextField("A", 20, 25, 20, 15, 6, kFieldClickAccepts);
  // A field of width 20 at column 20 clears columns 19 to 40, one more on either side than its
  // text area; column 41 keeps the row's colour.
  EXPECT_EQ(harness::Attr(19, 25), 0x77);
  EXPECT_EQ(harness::Attr(40, 25), 0x77);
  EXPECT_EQ(harness::Attr(41, 25), 0x30);
}

// A letter that fits replaces the one shown and any other key is ignored. A click on ZIP or ARJ
// only sets the letter; Enter or a click on Accept still has to close the field.
TEST(CharFieldTest, TakesALetter) {
  struct Case {
    const char* what;
    Script keys;
    CharFieldKind kind;
    std::string text;
    uint8_t lastKey;
  } cases[] = {
      {"a drive letter", Script().Keys("d\r"), kCharDrive, "D", 13},
      {"digits are no drive", Script().Keys("1\r"), kCharDrive, "C", 13},
      {"Esc", Script().Keys("e").Key(tui::kKeyEsc), kCharDrive, "E", 27},
      {"only A or Z for the type", Script().Keys("qa\r"), kCharArchiveType, "A", 13},
      {"a click on ARJ", Script().Click(43, 13).Keys("\r"), kCharArchiveType, "A", 13},
      {"a click on ZIP", Script().Keys("a").Click(36, 13).Click(34, 17), kCharArchiveType, "Z", 13},
      {"a right click", Script().Click(36, 13, 2), kCharArchiveType, "C", 27},
  };
  for (const Case& c : cases) {
    harness::StartHeadless(c.keys);
    // Every case starts from C, even for the archive type, where C is no choice: the right click
    // on ZIP must therefore leave C, not Z.
    EXPECT_EQ(CharField("C", 47, 13, 4, 7, c.kind), c.text) << c.what;
    EXPECT_EQ(search.lastKey, c.lastKey) << c.what;
  }
}

}  // namespace
}  // namespace utility
