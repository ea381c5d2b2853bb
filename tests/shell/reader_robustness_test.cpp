// The readers of TAMBRIL.INI and TAMBRIL.MNU on a bounded stream of random
// and damaged inputs: nothing crashes and every value stays in its range.
#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "shell/menu/menu_file/find_in_group.h"
#include "shell/menu/menu_file/group_swap.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/old_menu.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/settings.h"
#include "tests/shell/fuzz/reader_inputs.h"

namespace menu {
namespace {

// Inputs per test. The generators start from fixed seeds, so a run repeats the same inputs, and
// the index printed on a failure leads back to the text that caused it.
constexpr int kInputs = 3000;

// Pieces that make the readers take their less common paths.
std::string RandomText(std::mt19937& random) {
  // Tags of both kinds of menu file, line ends whole and halved, the DOS end-of-file byte 0x1A,
  // and numbers at and past a limit, such as 56 and 57 for the entry number. The long run of nines
  // does not fit a 64-bit integer.
  static const char* const kPieces[] = {"[A]",
                                        "[B] Games",
                                        "[L]",
                                        "[1] OLD",
                                        "[4]",
                                        "[",
                                        "\r\n",
                                        "\n",
                                        "\r",
                                        "\x1A",
                                        "0",
                                        "1",
                                        "56",
                                        "57",
                                        "200",
                                        "-1",
                                        "160",
                                        " ",
                                        "RUNZIP GOLF GOLF.EXE",
                                        "C:\\",
                                        "\xFF\xB0",
                                        "99999999999999999999",
                                        "+7"};
  // The upper bound is included: the 23 pieces give picks from 0 to 25, where 0 to 22 take a
  // piece, 23 the long line, and 24 and 25 a single random byte.
  std::uniform_int_distribution<int> pick(0, std::size(kPieces) + 2);
  // Zero pieces can come up as well, so the readers also get empty texts.
  std::uniform_int_distribution<int> pieces(0, 120);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (int n = pieces(random); n > 0; --n) {
    size_t p = static_cast<size_t>(pick(random));
    if (p < std::size(kPieces)) {
      text += kPieces[p];
    } else if (p == std::size(kPieces)) {
      text += std::string(static_cast<size_t>(byte(random)), 'x');  // a long line
    } else {
      // The byte may be 0; std::string carries it along, so the readers meet a NUL in the middle
      // of a line.
      text += static_cast<char>(byte(random));
    }
  }
  return text;
}

TEST(ReaderRobustness, RandomSettingsFilesGiveValuesInRange) {
  std::mt19937 random(1);
  for (int i = 0; i < kInputs; ++i) {
    std::string text = RandomText(random);
    // A new state for each input, so that no value from the previous text can hide a field left
    // unset. SetSettingsDefaults is not called: the ranges below must hold without it, even for an
    // empty text.
    ShellState s;
    s.startDir = "C:\\TAMBRIL";
    ParseSettings(text, s);
    ASSERT_TRUE(s.groupNo >= 1 && s.groupNo <= 12) << i;
    ASSERT_TRUE(s.entryNo >= 1 && s.entryNo <= 56) << i;
    ASSERT_TRUE(s.sortMode >= 2 && s.sortMode <= 5) << i;
    ASSERT_LE(s.paneLayout, 2) << i;
    ASSERT_LE(s.deskFore, 15) << i;
    ASSERT_LE(s.deskBack, 7) << i;
    ASSERT_NE(s.deskChar, 0) << i;
    ASSERT_LE(s.command.size(), 80u) << i;
    // Whatever was parsed has to be written back as 21 lines; a line break kept inside a value
    // would raise the count and shift the values after it.
    ASSERT_EQ(base::SplitDosLines(FormatSettings(s), 255).size(), 21u) << i;
  }
}

TEST(ReaderRobustness, RandomMenuFilesStayInsideTheModel) {
  std::mt19937 random(2);
  for (int i = 0; i < kInputs; ++i) {
    std::string text = RandomText(random);
    ExerciseMenuReaders(text);  // the fuzz target's body: asserts its own invariants
    // Names and entries are read from this one list of lines, as the parsers do not split text
    // themselves.
    std::vector<std::string> lines = base::SplitDosLines(text, kMenuLineMax);
    MenuGroup group;
    ParseGroupNames(lines, group);
    for (const std::string& name : group.groupNames) ASSERT_LE(name.size(), 17u) << i;
    // One MenuGroup serves the twelve calls, so each must restart the count, or the sums could
    // pass kMaxEntries. The pieces have letter tags for A, B and L alone, so groups 3 to 11 mainly
    // try a missing header.
    for (int g = 1; g <= kGroups; ++g) {
      ParseGroupEntries(lines, g, group);
      ASSERT_LE(group.entryCount, kMaxEntries) << i;
      for (int k = 0; k < group.entryCount; ++k) {
        // A blank and 17 characters, whether the title was empty, too long or made of odd bytes.
        ASSERT_EQ(group.entries[k].displayTitle.size(), 18u) << i;
      }
    }
  }
}

}  // namespace
}  // namespace menu
