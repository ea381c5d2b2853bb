// TAMBRILD's own parts: its memory of segments and blocks, its settings
// digits and the fitting of long paths into its windows.
#include <gtest/gtest.h>

#include <string>

#include "player/loader/memory_arena.h"
#include "player/path_fit.h"
#include "player/player_settings.h"

namespace player {
namespace {

TEST(MemoryArena, GivesAndTakesBackTheHeapByMarks) {
  MemoryArena arena;
  MemoryArena::HeapMark empty = arena.Mark();
  FarPtr a = arena.GetMem(100);
  ASSERT_FALSE(a.IsNull());
  // A successful block starts on a paragraph, so its far pointer has offset 0 and the segment
  // alone names it.
  EXPECT_EQ(a.off, 0);  // at a 16-byte boundary
  FarPtr b = arena.GetMem(1);
  // 100 bytes round up to seven 16-byte paragraphs, and 7 * 16 = 112.
  EXPECT_EQ(b.Linear(), a.Linear() + 112);
  MemoryArena::HeapMark afterB = arena.Mark();
  EXPECT_TRUE(arena.GetMem(MemoryArena::kHeapSize).IsNull());  // more than is left
  FarPtr c = arena.GetMem(1000);
  arena.Release(afterB);
  // Release drops what was taken after the mark, so the same request must land on the address that
  // c had.
  EXPECT_EQ(arena.GetMem(1000).Linear(), c.Linear());
  arena.Release(empty);
  // Only an empty heap can serve its full size, so this also shows that a lay at the very start.
  EXPECT_EQ(arena.GetMem(MemoryArena::kHeapSize).Linear(), a.Linear());
}

TEST(MemoryArena, ChecksEveryPointerAndKeepsTheBlocksOutsideTheHeap) {
  MemoryArena arena;
  EXPECT_NE(arena.AtLinear(MemoryArena::kSize - 4, 4), nullptr);
  EXPECT_EQ(arena.AtLinear(MemoryArena::kSize - 4, 5), nullptr);
  // Address plus length wraps to 0 in 32 bits, so a bounds check that simply adds them would let
  // this through.
  EXPECT_EQ(arena.AtLinear(0xFFFFFFFF, 1), nullptr);
  EXPECT_EQ(arena.At({0xFFFF, 0xFFFF}, 1), nullptr);  // past the first megabyte
  // Sizes are in paragraphs of 16 bytes and the result is a segment number, with 0 for failure.
  // 2050 paragraphs are 32800 bytes, and the next block must follow directly.
  uint16_t dma = arena.AllocateParagraphs(2050);
  uint16_t disk = arena.AllocateParagraphs(4097);
  ASSERT_NE(dma, 0);
  ASSERT_NE(disk, 0);
  EXPECT_GE(dma * 16u, MemoryArena::kHeapStart + MemoryArena::kHeapSize);
  EXPECT_EQ(disk, dma + 2050);
  EXPECT_EQ(arena.AllocateParagraphs(0x10000), 0);  // more than DOS has
  DataSegment& data = arena.Data();
  FarPtr status = arena.DataAddress(&data.voiceStatus);
  EXPECT_EQ(arena.At(status, 1), &data.voiceStatus);
}

TEST(PlayerSettings, OutOfRangeAndMissingDigitsTakeTheDefaults) {
  struct Case {
    const char* text;
    const char* read;
  } cases[] = {{"221", "221"}, {"191", "101"}, {"2", "201"},  {"12", "121"},
               {"12x", "121"}, {"209", "201"}, {"135", "101"}};
  // The first digit is valid in every case. A bad or missing second digit becomes 0 and a third
  // becomes 1, so "135" reads as "101".
  for (const Case& c : cases) EXPECT_EQ(SettingsText(ReadSettings(c.text)), c.read) << c.text;
  EXPECT_EQ(ExitCodeOf("224"), 224);
  EXPECT_EQ(ExitCodeOf("104"), 104);
  // A process exit status keeps eight bits: 292 - 256 = 36.
  EXPECT_EQ(ExitCodeOf("292"), 292 & 0xFF);
}

TEST(PathFit, CutsTheFrontOfALongPathToTheWindow) {
  std::string shortPath = "C:\\SND\\A.MID";
  EXPECT_EQ(FitPathLine("Playing ", shortPath, " 1", 14, 65, CenteredOnRow()),
            "Playing C:\\SND\\A.MID 1");
  std::string longPath = "C:\\" + std::string(240, 'D') + "\\SONG.MID";
  std::string line =
      FitPathLine("Playing ", longPath, "       Song Number 1 ", 14, 65, CenteredOnRow());
  // The window, columns 14 to 65, has 52 columns. The words before and after take 8 + 21, which
  // leaves the 252-character path at most 23, its dots included.
  int start = CenteredOnRow()(static_cast<int>(line.size()));
  EXPECT_GE(start, 14);
  EXPECT_LE(start + static_cast<int>(line.size()) - 1, 65);
  EXPECT_EQ(line.substr(0, 11), "Playing ...");
  EXPECT_NE(line.find("\\SONG.MID       Song Number 1 "), std::string::npos);
  std::string unable = FitPathLine("Unable to play ", longPath, "", 10, 69, CenteredIn(11, 71));
  // Centring range and column limits differ here, so both ends of the line are checked against the
  // limits.
  start = CenteredIn(11, 71)(static_cast<int>(unable.size()));
  EXPECT_GE(start, 10);
  EXPECT_LE(start + static_cast<int>(unable.size()) - 1, 69);
}

}  // namespace
}  // namespace player
