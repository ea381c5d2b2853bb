// The ARJ adapter as the shell runs it, against Debian's arj: the archived
// program's round trip, names arj cannot take, hostile and damaged
// archives, and archives made by arj directly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"
#include "tools/arj/arj_headers.h"

namespace archivers_test {
namespace {

using ArjToolsTest = ArchiverTest;

TEST_F(ArjToolsTest, ArchivedProgramComesBackByteForByte) {
  MakeProgramTree("GAMES/GOLF", false);
  Tree before = Snapshot(Host("GAMES/GOLF"));
  RunResult pack =
      Run("arj", {"m", "-a1", "-u", "-r", "-m4", "C:\\GAMES\\GOLF"}, "C:\\GAMES\\GOLF");
  ASSERT_EQ(pack.exitCode, 0) << pack.out;
  EXPECT_TRUE(Exists("GAMES/GOLF.ARJ"));
  EXPECT_TRUE(Snapshot(Host("GAMES/GOLF")).empty()) << Describe(Snapshot(Host("GAMES/GOLF")));
  ASSERT_EQ(rmdir(Host("GAMES/GOLF").c_str()), 0);  // as the shell does

  RunResult unpack = Run("arj", {"x", "-y", "-he1", "GOLF", "C:\\GAMES\\GOLF\\"}, "C:\\GAMES");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.out;
  Tree after = Snapshot(Host("GAMES/GOLF"));
  EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "after:\n" << Describe(after);

  // A second round after the program changed a file.
  Write("GAMES/GOLF/saves/game1.sav", "saved", Date(2004, 4, 4, 4, 4, 5));
  pack = Run("arj", {"m", "-a1", "-u", "-r", "-m4", "C:\\GAMES\\GOLF"}, "C:\\GAMES\\GOLF");
  ASSERT_EQ(pack.exitCode, 0) << pack.out;
  EXPECT_TRUE(Snapshot(Host("GAMES/GOLF")).empty()) << Describe(Snapshot(Host("GAMES/GOLF")));
  ASSERT_EQ(rmdir(Host("GAMES/GOLF").c_str()), 0);
  unpack = Run("arj", {"x", "-y", "-he1", "GOLF", "C:\\GAMES\\GOLF\\"}, "C:\\GAMES");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.out;
  EXPECT_EQ(Read("GAMES/GOLF/saves/game1.sav"), "saved");
  EXPECT_TRUE(Leftovers().empty());
}

// Debian's arj never finishes on a stored name that begins with ".": such a
// file at the top of the tree stays on the disk, with a message, and the run
// ends.
TEST_F(ArjToolsTest, TopLevelDotFilesStayOnDisk) {
  MakeProgramTree("GAMES/GOLF", true);
  RunResult pack =
      Run("arj", {"m", "-a1", "-u", "-r", "-m4", "C:\\GAMES\\GOLF"}, "C:\\GAMES\\GOLF");
  EXPECT_EQ(pack.exitCode, 1) << pack.out;
  EXPECT_NE(pack.out.find(".settings"), std::string::npos) << pack.out;
  Tree left = Snapshot(Host("GAMES/GOLF"));
  ASSERT_EQ(left.size(), 1u) << Describe(left);
  EXPECT_EQ(left.begin()->first, ".settings");
}

// Archives that other ARJs wrote may hold such names: they are unpacked one
// by one, not left to hang.
TEST_F(ArjToolsTest, UnpacksMembersWhoseNamesBeginWithADot) {
  Write("SRC/.profile", "dot file", Date(2001, 1, 1, 1, 1, 1));
  Write("SRC/sub/.q", "sub dot", Date(2001, 1, 1, 1, 1, 3));
  Write("SRC/plain.txt", "plain", Date(2001, 1, 1, 1, 1, 5));
  ASSERT_EQ(
      Run("/usr/bin/arj", {"a", "-y", "--", Host("DOTS.ARJ"), "sub/.q", "plain.txt"}, "C:\\SRC")
          .exitCode,
      0);
  ASSERT_EQ(Run("/usr/bin/arj", {"a", "-y", "-e", "--", Host("DOTS.ARJ"), Host("SRC/.profile")},
                "C:\\SRC")
                .exitCode,
            0);
  MakeFolder("OUT");
  RunResult x = Run("arj", {"x", "-y", "C:\\DOTS"}, "C:\\OUT");
  EXPECT_EQ(x.exitCode, 0) << x.out;
  EXPECT_EQ(Read("OUT/.profile"), "dot file");
  EXPECT_EQ(Read("OUT/sub/.q"), "sub dot");
  EXPECT_EQ(Read("OUT/plain.txt"), "plain");
  MakeFolder("FLAT");
  RunResult e = Run("arj", {"e", "C:\\DOTS"}, "C:\\FLAT");
  EXPECT_EQ(e.exitCode, 0) << e.out;
  EXPECT_EQ(Read("FLAT/.q"), "sub dot");
  // Updating it would hang arj: refused, the archive as it was.
  std::string old = ReadBytes(Host("DOTS.ARJ"));
  RunResult a = Run("arj", {"a", "C:\\DOTS", "plain.txt"}, "C:\\SRC");
  EXPECT_NE(a.exitCode, 0) << a.out;
  EXPECT_EQ(ReadBytes(Host("DOTS.ARJ")), old);
}

TEST_F(ArjToolsTest, ArchivesOfDebiansArjAndOursAreTheSame) {
  MakeProgramTree("SRC", false);
  Tree source = Snapshot(Host("SRC"));
  ASSERT_EQ(
      Run("/usr/bin/arj", {"a", "-a1", "-r", "-y", "--", Host("THEIRS.ARJ")}, "C:\\SRC").exitCode,
      0);
  MakeFolder("OURS_OUT");
  ASSERT_EQ(Run("arj", {"x", "-y", "C:\\THEIRS", "C:\\OURS_OUT\\"}).exitCode, 0);
  EXPECT_EQ(Snapshot(Host("OURS_OUT")), source) << Describe(Snapshot(Host("OURS_OUT")));

  ASSERT_EQ(Run("arj", {"a", "-a1", "-r", "-m4", "C:\\OURS"}, "C:\\SRC").exitCode, 0);
  MakeFolder("THEIR_OUT");
  RunResult x = Run("/usr/bin/arj", {"x", "-y", "--", Host("OURS.ARJ"), Host("THEIR_OUT") + "/"});
  ASSERT_EQ(x.exitCode, 0) << x.out;
  Tree out = Snapshot(Host("THEIR_OUT"));
  // Debian's arj leaves folders with the time it made them.
  for (auto& [path, entry] : out) {
    if (entry.folder) entry.mtime = source[path].mtime;
  }
  EXPECT_EQ(out, source) << Describe(out);
  RunResult t = Run("/usr/bin/arj", {"t", "--", Host("OURS.ARJ")});
  EXPECT_EQ(t.exitCode, 0) << t.out;
}

TEST_F(ArjToolsTest, PlainAddOfNamedFilesAndFileNamesThatLookLikeSwitches) {
  Write("W/A.TXT", "a");
  Write("W/-hcTOUCH", "not a switch");
  Write("W/Long Name.txt", "long");
  // The shell's plain add hands over the names of marked files as they are.
  RunResult r = Run("arj", {"A", "BACKUP.ARJ", "A.TXT", "-hcTOUCH", "Long Name.txt"}, "C:\\W");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  arj::ArjArchive archive;
  std::string error;
  ASSERT_TRUE(arj::ReadArjFile(Host("W/BACKUP.ARJ"), archive, error)) << error;
  std::vector<std::string> names;
  for (const arj::ArjMember& m : archive.members) names.push_back(m.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"-hcTOUCH", "A.TXT", "Long Name.txt"}));
  EXPECT_FALSE(Exists("W/TOUCH"));
}

TEST_F(ArjToolsTest, RefusesHostileMembersAndLinks) {
  Write("SRC/xx/evil.txt", "evil");
  Write("SRC/good.txt", "good");
  ASSERT_EQ(symlink(Host("PRIVATE").c_str(), Host("SRC/link").c_str()), 0);
  MakeFolder("PRIVATE");
  ASSERT_EQ(
      Run("/usr/bin/arj",
          {"a", "-a1", "-y", "--", Host("BASE.ARJ"), "xx/evil.txt", "good.txt", "link"}, "C:\\SRC")
          .exitCode,
      0);
  std::string base = ReadBytes(Host("BASE.ARJ"));
  arj::ArjArchive parsed;
  std::string error;
  ASSERT_TRUE(arj::ReadArjFile(Host("BASE.ARJ"), parsed, error)) << error;
  size_t evil = 0;
  for (size_t i = 0; i < parsed.members.size(); ++i) {
    if (parsed.members[i].name == "xx/evil.txt") evil = i;
  }
  // One unsafe member refuses the whole archive before arj runs.
  MakeFolder("OUT/DEEP");
  for (const std::string& name :
       {std::string("../../evil.txt"), std::string("xx/../../../evil.txt"), Host("evil.txt"),
        std::string("C:evil.txt"), std::string("xx\n../../evil.txt")}) {
    WriteBytes(Host("EVIL.ARJ"), RenameArjMember(base, evil, name));
    RunResult r = Run("arj", {"x", "-y", "C:\\EVIL"}, "C:\\OUT\\DEEP");
    EXPECT_EQ(r.exitCode, 3) << name << "\n" << r.out;
    EXPECT_NE(r.out.find("unsafe member"), std::string::npos) << r.out;
    EXPECT_FALSE(Exists("evil.txt")) << name;
    EXPECT_FALSE(Exists("OUT/evil.txt")) << name;
    EXPECT_TRUE(Snapshot(Host("OUT/DEEP")).empty()) << name;
  }
  // A link member refuses it too.
  RunResult r = Run("arj", {"x", "-y", "C:\\BASE"}, "C:\\OUT\\DEEP");
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_TRUE(Snapshot(Host("OUT/DEEP")).empty());
  // A link already in the target is not written through.
  ASSERT_EQ(Run("/usr/bin/arj", {"a", "-y", "--", Host("PLAIN.ARJ"), "xx/evil.txt", "good.txt"},
                "C:\\SRC")
                .exitCode,
            0);
  MakeFolder("OUT2");
  ASSERT_EQ(symlink(Host("PRIVATE").c_str(), Host("OUT2/xx").c_str()), 0);
  r = Run("arj", {"x", "-y", "C:\\PLAIN"}, "C:\\OUT2");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(Snapshot(Host("PRIVATE")).empty());
  EXPECT_EQ(Read("OUT2/good.txt"), "good");
}

TEST_F(ArjToolsTest, DamagedArchiveChangesNothing) {
  std::string big;
  for (int i = 0; i < 50000; ++i) big += std::to_string(i % 1000) + " ";
  Write("SRC/FIRST.TXT", "first");
  Write("SRC/SECOND.TXT", big);
  ASSERT_EQ(
      Run("/usr/bin/arj", {"a", "-y", "--", Host("GOOD.ARJ"), "FIRST.TXT", "SECOND.TXT"}, "C:\\SRC")
          .exitCode,
      0);
  std::string good = ReadBytes(Host("GOOD.ARJ"));
  std::string flipped = good;
  flipped[good.size() - 500] = static_cast<char>(flipped[good.size() - 500] ^ 0x21);
  MakeFolder("OUT");
  Write("OUT/FIRST.TXT", "the user's own");
  Tree before = Snapshot(Host("OUT"));
  for (const std::string& bytes : {good.substr(0, good.size() - 100), flipped}) {
    WriteBytes(Host("BAD.ARJ"), bytes);
    RunResult r = Run("arj", {"x", "-y", "C:\\BAD"}, "C:\\OUT");
    EXPECT_NE(r.exitCode, 0) << r.out;
    EXPECT_EQ(Snapshot(Host("OUT")), before) << Describe(Snapshot(Host("OUT")));
  }
  // A failed update (a full disk) leaves the old archive.
  Write("SRC/THIRD.TXT", big + big);
  RunResult a = Run("arj", {"a", "C:\\GOOD", "THIRD.TXT"}, "C:\\SRC",
                    {static_cast<long>(good.size()) + 2048});
  EXPECT_NE(a.exitCode, 0) << a.out;
  EXPECT_EQ(ReadBytes(Host("GOOD.ARJ")), good);
  EXPECT_TRUE(Leftovers().empty());
}

// SIGTERM reaches arj through the adapter; the old archive stays and the
// work copy goes.
TEST_F(ArjToolsTest, KilledUpdateLeavesTheOldArchive) {
  Write("W/SMALL.TXT", "small");
  ASSERT_EQ(Run("arj", {"a", "OLD", "SMALL.TXT"}, "C:\\W").exitCode, 0);
  std::string old = ReadBytes(Host("W/OLD.ARJ"));
  std::string big;
  for (long long i = 0; i < 3000000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  Write("W/BIG.TXT", big);
  for (int delay : {30, 120}) {
    RunResult r = RunKilled("arj", {"a", "-jm", "OLD", "BIG.TXT"}, "C:\\W", delay);
    std::string now = ReadBytes(Host("W/OLD.ARJ"));
    if (now != old) {
      EXPECT_EQ(r.exitCode, 0) << delay;
      WriteBytes(Host("W/OLD.ARJ"), old);
    }
    std::vector<std::string> left = Leftovers();
    EXPECT_TRUE(left.empty()) << delay << ": " << (left.empty() ? "" : left.front());
  }
}

}  // namespace
}  // namespace archivers_test
