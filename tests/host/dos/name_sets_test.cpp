#include "host/dos/naming/name_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Name(int k) { return "NAME" + std::to_string(k) + ".TXT"; }

TEST(UniqueNamesTest, TellsNamesThatOccurOnce) {
  std::vector<std::string> names = {"A.TXT", "B.TXT", "A.TXT", "C", "", "", "B.TX"};
  std::vector<bool> expected = {false, true, false, true, false, false, true};
  EXPECT_EQ(dos::UniqueNames(names), expected);
  EXPECT_TRUE(dos::UniqueNames({}).empty());
}

TEST(TakenNamesTest, HoldsWhatWasInsertedThroughGrowth) {
  dos::TakenNames taken(4);
  for (int k = 0; k < 5000; ++k) taken.Insert(Name(k));
  taken.Insert(Name(7));  // twice is once
  for (int k = 0; k < 5000; ++k) ASSERT_TRUE(taken.Contains(Name(k))) << k;
  EXPECT_FALSE(taken.Contains(Name(5000)));
  EXPECT_FALSE(taken.Contains(""));
}

// A name erased is gone while the names placed after it on its probe run
// stay found, and it can be taken again, also after the table grows.
TEST(TakenNamesTest, EraseKeepsTheOtherNames) {
  dos::TakenNames taken(16);
  for (int k = 0; k < 40; ++k) taken.Insert(Name(k));
  for (int k = 0; k < 40; k += 2) taken.Erase(Name(k));
  taken.Erase(Name(1000));  // not there: nothing happens
  for (int k = 0; k < 40; ++k) EXPECT_EQ(taken.Contains(Name(k)), k % 2 == 1) << k;
  taken.Insert(Name(4));
  EXPECT_TRUE(taken.Contains(Name(4)));
  for (int k = 40; k < 3000; ++k) taken.Insert(Name(k));
  for (int k = 0; k < 3000; ++k) {
    bool expected = k >= 40 || k % 2 == 1 || k == 4;
    ASSERT_EQ(taken.Contains(Name(k)), expected) << k;
  }
  // Erasing and taking again over and over never fills the table.
  for (int round = 0; round < 20000; ++round) {
    taken.Erase(Name(round % 3000));
    taken.Insert(Name(round % 3000));
  }
  for (int k = 40; k < 3000; ++k) ASSERT_TRUE(taken.Contains(Name(k))) << k;
}

}  // namespace
