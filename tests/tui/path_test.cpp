/*
 * Checks how DOS paths gain and lose their last backslash, how a parent is found, and how a name
 * is joined to the list directory.
 */
#include "tui/path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tui;

// A root has no parent, and stripping it leaves "C:" without its backslash. Empty text gains a
// backslash but stays empty otherwise.
TEST(PathTextTest, Backslashes) {
  struct Case {
    const char* path;
    const char* added;
    const char* stripped;
    const char* parent;
  } cases[] = {
      {"C:\\DOS\\BIN\\", "C:\\DOS\\BIN\\", "C:\\DOS\\BIN", "C:\\DOS\\"},
      {"C:\\DOS\\BIN", "C:\\DOS\\BIN\\", "C:\\DOS\\BIN", "C:\\DOS\\"},
      {"C:\\", "C:\\", "C:", ""},
      {"C:\\GAMES", "C:\\GAMES\\", "C:\\GAMES", "C:\\"},
      {"GAMES", "GAMES\\", "GAMES", ""},
      {"", "\\", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddBackslash(c.path), c.added) << c.path;
    EXPECT_EQ(StripBackslash(c.path), c.stripped) << c.path;
    EXPECT_EQ(ParentPath(c.path), c.parent) << c.path;
  }
}

// A path is never cut: a cut path would name another folder.
TEST(PathTextTest, LongPathsKeepTheirBackslash) {
  // 80 characters, so the result has 81.
  std::string path = "C:\\" + std::string(77, 'A');
  EXPECT_EQ(AddBackslash(path), path + "\\");
}

TEST(PathTextTest, ListSubPath) {
  // The directory is kept between calls: ListSubPath with one argument builds on it, with two it
  // uses the folder given.
  SetListDirectory("C:\\GAMES\\");
  EXPECT_EQ(ListDirectory(), "C:\\GAMES\\");
  EXPECT_EQ(ListSubPath("GOLF"), "C:\\GAMES\\GOLF\\");
  EXPECT_EQ(ListSubPath("C:\\", "DOS"), "C:\\DOS\\");
}

}  // namespace
