// Hostile and damaged ZIP archives: nothing is ever written outside the
// target folder, no link is made or followed, and a damaged archive changes
// nothing at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"

namespace archivers_test {
namespace {

using ZipHostileTest = ArchiverTest;

TEST_F(ZipHostileTest, RefusesMembersThatLeaveTheTarget) {
  MakeFolder("OUT/DEEP");
  std::string outside = Host("OUTSIDE.TXT");
  struct Case {
    std::string name;
    std::string escapesTo;  // where an unsafe unpacker would write
  } cases[] = {
      {"../../OUTSIDE.TXT", outside},
      {"DEEP/../../../OUTSIDE.TXT", outside},
      {"..\\..\\OUTSIDE.TXT", outside},
      {outside, outside},
      {"C:\\OUTSIDE.TXT", Host("OUT/DEEP/C:\\OUTSIDE.TXT")},
      {"C:OUTSIDE.TXT", Host("OUT/DEEP/C:OUTSIDE.TXT")},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteCraftedZip(Host("EVIL.ZIP"), {{c.name, "evil"}, {"GOOD.TXT", "good"}}));
    for (const char* flags : {"-d", "-o"}) {
      RunResult r = Run("pkunzip", {"-o", flags, "C:\\EVIL"}, "C:\\OUT\\DEEP");
      EXPECT_EQ(r.exitCode, 1) << c.name << r.out;
      EXPECT_NE(r.out.find("Refused"), std::string::npos) << r.out;
      EXPECT_FALSE(Exists("OUTSIDE.TXT")) << c.name;
      EXPECT_NE(access(c.escapesTo.c_str(), F_OK), 0) << c.name;
      EXPECT_EQ(Read("OUT/DEEP/GOOD.TXT"), "good") << c.name;
      unlink(Host("OUT/DEEP/GOOD.TXT").c_str());
    }
  }
}

TEST_F(ZipHostileTest, MakesNoLinksAndFollowsNone) {
  MakeFolder("OUT1");
  MakeFolder("PRIVATE");
  // A link member, then a file "through" it.
  ASSERT_TRUE(WriteCraftedZip(
      Host("LINKS.ZIP"), {{"escape", Host("PRIVATE"), true}, {"escape/planted.txt", "planted"}}));
  RunResult r = Run("pkunzip", {"-o", "-d", "C:\\LINKS"}, "C:\\OUT1");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  struct stat st;
  ASSERT_EQ(lstat(Host("OUT1/escape").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(Read("OUT1/escape/planted.txt"), "planted");

  // A link already in the target is not followed either; a file member of
  // its name replaces the link itself, never what it points to.
  MakeFolder("OUT2");
  ASSERT_EQ(symlink(Host("PRIVATE").c_str(), Host("OUT2/escape").c_str()), 0);
  ASSERT_TRUE(WriteCraftedZip(
      Host("PLANT.ZIP"), {{"escape/planted.txt", "planted"}, {"escape", "replaces the link"}}));
  r = Run("pkunzip", {"-o", "-d", "C:\\PLANT"}, "C:\\OUT2");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(Snapshot(Host("PRIVATE")).empty());
  ASSERT_EQ(lstat(Host("OUT2/escape").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(Read("OUT2/escape"), "replaces the link");
}

TEST_F(ZipHostileTest, DamagedArchiveChangesNothing) {
  std::string big(300000, 'x');
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(WriteCraftedZip(
      Host("GOOD.ZIP"), {{"FIRST.TXT", "first"}, {"SUB/SECOND.DAT", big}, {"THIRD.TXT", "third"}}));
  std::string good = ReadBytes(Host("GOOD.ZIP"));
  size_t data = good.find("SUB/SECOND.DAT") + 14 + 100;  // inside its deflated data
  std::string flipped = good;
  flipped[data] = static_cast<char>(flipped[data] ^ 0x40);
  const std::string damaged[] = {good.substr(0, good.size() - 30), good.substr(0, good.size() / 2),
                                 flipped, "PK\x03\x04 but nothing else"};
  MakeFolder("OUT");
  Write("OUT/FIRST.TXT", "the user's own");
  Tree before = Snapshot(Host("OUT"));
  for (size_t i = 0; i < std::size(damaged); ++i) {
    const std::string& bytes = damaged[i];
    WriteBytes(Host("BAD.ZIP"), bytes);
    RunResult r = Run("pkunzip", {"-o", "-d", "C:\\BAD"}, "C:\\OUT");
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_EQ(Snapshot(Host("OUT")), before) << Describe(Snapshot(Host("OUT")));
    // PKZIP will not build on a broken directory either, and leaves it.
    if (i == 2) continue;  // only the data is hurt: the directory is sound
    Write("NEW.TXT", "new");
    RunResult z = Run("pkzip", {"-u", "C:\\BAD", "NEW.TXT"}, "C:\\");
    EXPECT_NE(z.exitCode, 0) << z.out;
    EXPECT_EQ(ReadBytes(Host("BAD.ZIP")), bytes);
  }
  EXPECT_TRUE(Leftovers().empty());
  RunResult t = Run("pkunzip", {"-t", "C:\\BAD"}, "C:\\");
  EXPECT_EQ(t.exitCode, 3);
}

}  // namespace
}  // namespace archivers_test
