#include <gtest/gtest.h>

#include "calc/calculator/calculator.h"
#include "calc/tables/conversion_tools.h"
#include "calc/tables/unit_tables.h"
#include "tests/calc/screen_fixture.h"
#include "tui/input.h"

namespace calc {
namespace {

using namespace calc::testing;
using harness::Script;

std::string DisplayLine() { return FieldText(16, 11, 50); }

TEST(CalculatorScreen, WindowAndKeyLine) {
  EXPECT_FALSE(RunTool(Script(), RunCalculator));
  EXPECT_EQ(harness::Text(34, 10, 12), " Calculator ");
  EXPECT_EQ(harness::Text(20, 12, 40), "F1 Help       F2 Equation       F3 Clear");
  EXPECT_EQ(harness::Attr(20, 12), 0x34);  // red on cyan: the key names
  EXPECT_EQ(harness::Attr(23, 12), 0x3F);
  EXPECT_EQ(DisplayLine(), "0");
  EXPECT_EQ(harness::Attr(16, 11), 0x4E);  // yellow on red
  EXPECT_EQ(harness::CursorCol(), 17);
  EXPECT_EQ(harness::CursorRow(), 11);
  EXPECT_EQ(harness::Char(14, 10), 218);   // single frame
  EXPECT_EQ(harness::Attr(68, 11), 0x08);  // the shadow
}

TEST(CalculatorScreen, EvaluatesTheExamples) {
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {{"(1+1/2)(2+2/3)(3+3/4)\r", "15"},
               {"2r(50^2+50^2)\r", "70.710678118655"},
               {"8/2*4\r", "16"},
               {"-(2+3)\r", "-5"}};
  for (const auto& c : cases) {
    // The display starts with 0 and the cursor after it: F3 clears it first.
    EXPECT_FALSE(RunTool(Script().Key(tui::kKeyF3).Keys(c.keys), RunCalculator));
    EXPECT_EQ(DisplayLine(), c.shown) << c.keys;
    EXPECT_EQ(harness::CursorCol(), 16 + static_cast<int>(std::string(c.shown).size())) << c.keys;
    EXPECT_EQ(BeepsOf(500, 50), 0) << c.keys;
  }
}

TEST(CalculatorScreen, AFailedEquationBeepsAndStays) {
  for (const char* equation : {"5/0", "(2)3", "0^2", "2R-4", "((2)", "1E200*1E200"}) {
    EXPECT_FALSE(
        RunTool(Script().Key(tui::kKeyF3).Keys(equation).Key(tui::kKeyEnter), RunCalculator));
    EXPECT_EQ(DisplayLine(), equation);
    EXPECT_EQ(BeepsOf(500, 50), 1) << equation;
  }
}

TEST(CalculatorScreen, RecallAndClear) {
  // F2 right after opening gives 0; after 2*3 and then 7 it gives 2*3.
  EXPECT_FALSE(RunTool(Script().Key(tui::kKeyF3).Keys("1").Key(tui::kKeyF2), RunCalculator));
  EXPECT_EQ(DisplayLine(), "0");
  EXPECT_FALSE(RunTool(Script()
                           .Key(tui::kKeyF3)
                           .Keys("2*3\r")
                           .Key(tui::kKeyF3)
                           .Keys("7\r")
                           .Key(tui::kKeyF3)
                           .Key(tui::kKeyF2),
                       RunCalculator));
  EXPECT_EQ(DisplayLine(), "2*3");
  EXPECT_EQ(harness::CursorCol(), 19);
  EXPECT_FALSE(RunTool(Script().Key(tui::kKeyF3), RunCalculator));
  EXPECT_EQ(DisplayLine(), "");
  EXPECT_EQ(harness::CursorCol(), 16);
}

TEST(CalculatorScreen, ClicksOnTheKeyNames) {
  EXPECT_FALSE(RunTool(Script().Click(55, 12).Keys("4*4").Click(30, 11), RunCalculator));
  EXPECT_EQ(DisplayLine(), "16");
  EXPECT_FALSE(RunTool(Script().Click(40, 12), RunCalculator));  // F2
  EXPECT_EQ(DisplayLine(), "0");
}

TEST(CalculatorEditing, KeysActOnTheText) {
  CalculatorState s;
  s.calcText.clear();
  s.calcCursor = 1;
  for (char ch : std::string("123")) CalculatorKey(s, static_cast<uint8_t>(ch));
  CalculatorKey(s, tui::kKeyLeft);
  CalculatorKey(s, '9');
  EXPECT_EQ(s.calcText, "1293");
  CalculatorKey(s, tui::kKeyHome);
  CalculatorKey(s, tui::kKeyDel);
  EXPECT_EQ(s.calcText, "293");
  CalculatorKey(s, tui::kKeyBackspace);  // at 1: nothing
  EXPECT_EQ(s.calcText, "293");
  CalculatorKey(s, tui::kKeyEnd);
  CalculatorKey(s, tui::kKeyBackspace);
  EXPECT_EQ(s.calcText, "29");
  CalculatorKey(s, tui::kKeyRight);  // already after the end
  EXPECT_EQ(s.calcCursor, 3);
  CalculatorKey(s, 'x');  // not an equation key
  EXPECT_EQ(s.calcText, "29");
}

TEST(CalculatorEditing, FiftyCharacters) {
  CalculatorState s;
  s.calcText = std::string(49, '1');
  s.calcCursor = 50;
  CalculatorKey(s, '2');  // at position 50 typing does nothing
  EXPECT_EQ(s.calcText, std::string(49, '1'));
  s.calcText = std::string(50, '1');
  s.calcCursor = 1;
  CalculatorKey(s, '2');  // a full text loses its last character
  EXPECT_EQ(s.calcText, "2" + std::string(49, '1'));
  EXPECT_EQ(s.calcCursor, 2);
}

// Every edit of a full line keeps the cursor within the text or just after
// it; typing after the end of a full line changes nothing.
TEST(CalculatorEditing, AFullLineKeepsTheCursorInside) {
  const std::string full = "1+" + std::string(48, '2');
  const struct {
    std::vector<uint8_t> keys;
    std::string text;
    int cursor;
  } cases[] = {
      {{tui::kKeyHome, '3', tui::kKeyEnd, '4', '5'}, "3" + full.substr(0, 49), 51},
      {{tui::kKeyEnd, '4', tui::kKeyRight, tui::kKeyDel, '5'}, full, 51},
      {{tui::kKeyHome, '3', tui::kKeyEnd, '4', tui::kKeyBackspace, '5'},
       "3" + full.substr(0, 48),
       50},
      {{tui::kKeyHome, '3', '4', tui::kKeyEnd, tui::kKeyLeft, '5'}, "34" + full.substr(0, 48), 50},
  };
  for (const auto& c : cases) {
    CalculatorState s;
    s.calcText = full;
    s.calcCursor = 51;
    for (uint8_t key : c.keys) {
      CalculatorKey(s, key);
      ASSERT_LE(s.calcCursor, static_cast<int>(s.calcText.size()) + 1) << c.text;
    }
    EXPECT_EQ(s.calcText, c.text);
    EXPECT_EQ(s.calcCursor, c.cursor);
  }
}

// The same keys on the screen, alone and opened from a conversion table:
// typed at its end the line reaches 49 characters, and one more at its
// front makes it full.
TEST(CalculatorScreen, TypingPastAFullLine) {
  const std::string typed = "1+" + std::string(47, '2');
  auto typePastTheEnd = [&typed](Script s) {
    return s.Key(tui::kKeyF3).Keys(typed).Key(tui::kKeyHome).Keys("3").Key(tui::kKeyEnd).Keys("45");
  };
  EXPECT_FALSE(RunTool(typePastTheEnd(Script()), RunCalculator));
  EXPECT_EQ(DisplayLine(), "3" + typed);
  EXPECT_EQ(harness::CursorCol(), 66);
  EXPECT_FALSE(
      RunTool(typePastTheEnd(Script().Key(tui::kKeyAltC)), [] { RunCategory(kTime, " TIME "); }));
  EXPECT_EQ(DisplayLine(), "3" + typed);
}

TEST(CalculatorScreen, LongEquationsEvaluate) {
  // Typed at its end the text reaches 49 characters: at position 50 typing
  // does nothing.
  std::string equation = "1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+2";
  ASSERT_EQ(equation.size(), 49u);
  EXPECT_FALSE(
      RunTool(Script().Key(tui::kKeyF3).Keys(equation).Key(tui::kKeyEnter), RunCalculator));
  EXPECT_EQ(DisplayLine(), "192");
}

TEST(CalculatorScreen, HelpOpensAndCloses) {
  EXPECT_FALSE(RunTool(Script().Key(tui::kKeyF1), RunCalculator));
  // The help window is open now.
  EXPECT_EQ(harness::Text(30, 2, 21), " HELP FOR CALCULATOR ");
  EXPECT_EQ(harness::Text(8, 22, 59),
            "You would key in 2R(50^2+50^2). The result is 70.710678118.");
  EXPECT_EQ(harness::Attr(60, 16), 0x4F);
  EXPECT_EQ(harness::Text(60, 16, 7), "cu.feet");
  EXPECT_EQ(harness::Attr(8, 3), 0x1E);
  EXPECT_EQ(harness::Attr(8, 4), 0x1F);
}

TEST(CalculatorScreen, EveryWindowGivesTheScreenBack) {
  harness::StartHeadless();
  DrawShellScreen();
  auto before = Snapshot();
  harness::Feed(Script()
                    .Key(tui::kKeyF1)
                    .Keys("x")
                    .Keys("2*3\r")
                    .Key(tui::kKeyF1)
                    .Click(5, 5)
                    .Ticks(1)
                    .Key(tui::kKeyEsc));
  try {
    RunCalculator();
  } catch (const harness::ScriptEnded&) {
    ADD_FAILURE() << "script ended\n" << harness::Dump();
  }
  EXPECT_EQ(Snapshot(), before) << harness::Dump();
  EXPECT_EQ(harness::CursorCol(), 5);
  EXPECT_EQ(harness::CursorRow(), 7);
}

}  // namespace
}  // namespace calc
