// Our ZIP archives in Info-ZIP unzip, Info-ZIP zip's archives in ours, and
// the size of PKZIP -es beside zip -1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"

namespace archivers_test {
namespace {

using ZipInteropTest = ArchiverTest;

TEST_F(ZipInteropTest, InfoZipUnzipReadsOurArchives) {
  MakeProgramTree("SRC", true);
  Write("SRC/Ünïcödé 名前.txt", "unicode name", Date(2006, 6, 6, 6, 6, 7));
  Tree source = Snapshot(Host("SRC"));
  ASSERT_EQ(Run("pkzip", {"-es", "-rp", "OURS", "C:\\SRC\\*.*"}, "C:\\").exitCode, 0);
  RunResult test = Run("/usr/bin/unzip", {"-t", Host("OURS.ZIP")});
  EXPECT_EQ(test.exitCode, 0) << test.out;
  EXPECT_NE(test.out.find("No errors detected"), std::string::npos) << test.out;
  MakeFolder("OUT");
  RunResult x = Run("/usr/bin/unzip", {"-o", "-q", Host("OURS.ZIP"), "-d", Host("OUT")});
  ASSERT_EQ(x.exitCode, 0) << x.out;
  Tree out = Snapshot(Host("OUT"));
  // unzip gives a folder the time of its member too; the file dates are the
  // whole seconds of the extended timestamp.
  EXPECT_EQ(out, source) << "source:\n" << Describe(source) << "unzip:\n" << Describe(out);
}

TEST_F(ZipInteropTest, WeReadInfoZipArchives) {
  MakeProgramTree("SRC", true);
  Write("SRC/Ünïcödé 名前.txt", "unicode name", Date(2006, 6, 6, 6, 6, 7));
  Tree source = Snapshot(Host("SRC"));
  RunResult zip = Run("/usr/bin/zip", {"-q", "-r", Host("THEIRS.ZIP"), "."}, "C:\\SRC");
  ASSERT_EQ(zip.exitCode, 0) << zip.out;
  MakeFolder("OUT");
  RunResult x = Run("pkunzip", {"-d", "-o", "-Jrhs", "C:\\THEIRS"}, "C:\\OUT");
  ASSERT_EQ(x.exitCode, 0) << x.out;
  Tree out = Snapshot(Host("OUT"));
  EXPECT_EQ(out, source) << "source:\n" << Describe(source) << "ours:\n" << Describe(out);
  // And we update their archive without losing their members.
  Write("SRC/NEW.TXT", "new");
  ASSERT_EQ(Run("pkzip", {"-u", "C:\\THEIRS", "NEW.TXT"}, "C:\\SRC").exitCode, 0);
  RunResult test = Run("/usr/bin/unzip", {"-t", Host("THEIRS.ZIP")});
  EXPECT_EQ(test.exitCode, 0) << test.out;
  EXPECT_NE(test.out.find("NEW.TXT"), std::string::npos);
  EXPECT_NE(test.out.find("levels/world 1/level1.map"), std::string::npos) << test.out;
}

// -es is zip -1's level: on compressible data the archive stays within 2%
// of the one Info-ZIP makes.
TEST_F(ZipInteropTest, SuperFastSizeIsCloseToZipLevelOne) {
  std::mt19937 rng(11);
  const char* words[] = {"alpha", "beta", "gamma", "delta", "golf", "course", "hole", "par"};
  for (int f = 0; f < 20; ++f) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
      text += std::string(words[rng() % 8]) + (rng() % 9 ? " " : "\n");
    Write("SRC/F" + std::to_string(f) + ".TXT", text);
  }
  ASSERT_EQ(Run("pkzip", {"-es", "-rp", "OURS", "C:\\SRC\\*.*"}, "C:\\").exitCode, 0);
  ASSERT_EQ(Run("/usr/bin/zip", {"-q", "-1", "-r", Host("THEIRS.ZIP"), "."}, "C:\\SRC").exitCode,
            0);
  struct stat ours, theirs;
  ASSERT_EQ(stat(Host("OURS.ZIP").c_str(), &ours), 0);
  ASSERT_EQ(stat(Host("THEIRS.ZIP").c_str(), &theirs), 0);
  EXPECT_LE(static_cast<double>(ours.st_size), 1.02 * static_cast<double>(theirs.st_size))
      << ours.st_size << " against " << theirs.st_size;
}

}  // namespace
}  // namespace archivers_test
