// ARJ archives read by the adapter: headers, the secured flag, damage, and
// the listing layout the shell reads ("arj l -he1 ARCHIVE > zip.tmp").
#include "tools/arj/arj_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"
#include "tools/arj/arj_headers.h"

namespace archivers_test {
namespace {

class ArjListingTest : public ArchiverTest {
 protected:
  // An archive made by Debian's arj itself of three files and a folder.
  void MakeArchive() {
    Write("SRC/GOLF.EXE", std::string(5000, 'g'), Date(1995, 6, 1, 10, 20, 31));
    Write("SRC/A very long name.document", "long", Date(2001, 2, 3, 4, 5, 7));
    Write("SRC/maps/level1.map", "map", Date(1999, 12, 31, 23, 59, 59));
    RunResult r = Run("/usr/bin/arj", {"a", "-a1", "-r", "-y", "--", Host("GAMES.ARJ")}, "C:\\SRC");
    ASSERT_EQ(r.exitCode, 0) << r.out;
  }

  // The shell's reading of the listing file: the lines after the one that
  // holds 12 dashes, less the closing dashes and totals lines; the names are
  // their first 12 characters. secured is set by an "ARJ-SECURED" line on the
  // way to the dashes.
  static std::vector<std::string> ShellNames(const std::string& listing, bool& secured) {
    std::istringstream in(listing);
    std::string line;
    secured = false;
    bool dashes = false;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
      if (!dashes) {
        if (line.find("ARJ-SECURED") != std::string::npos) secured = true;
        if (line.find("------------") != std::string::npos) dashes = true;
        continue;
      }
      names.push_back(line.substr(0, 12));
    }
    if (names.size() >= 2) names.resize(names.size() - 2);
    return names;
  }
};

TEST_F(ArjListingTest, ReadsTheHeadersArjWrote) {
  MakeArchive();
  arj::ArjArchive archive;
  std::string error;
  ASSERT_TRUE(arj::ReadArjFile(Host("GAMES.ARJ"), archive, error)) << error;
  EXPECT_FALSE(archive.Secured());
  int files = 0, folders = 0;
  for (const arj::ArjMember& m : archive.members) {
    if (m.IsFile()) ++files;
    if (m.IsFolder()) ++folders;
    if (m.name == "GOLF.EXE") {
      EXPECT_EQ(m.originalSize, 5000u);
      EXPECT_EQ(m.ModificationTime(), Date(1995, 6, 1, 10, 20, 31));
    }
  }
  EXPECT_EQ(files, 3);
  EXPECT_EQ(folders, 1);
}

TEST_F(ArjListingTest, RefusesDamagedAndTruncatedArchives) {
  MakeArchive();
  std::string good = ReadBytes(Host("GAMES.ARJ"));
  std::string headerHit = good;
  headerHit[40] = static_cast<char>(headerHit[40] ^ 0x55);  // inside the first member header
  std::string truncated = good.substr(0, good.size() - 40);
  for (const std::string& bad : {headerHit, truncated, std::string("not an archive at all")}) {
    WriteBytes(Host("BAD.ARJ"), bad);
    arj::ArjArchive archive;
    std::string error;
    EXPECT_FALSE(arj::ReadArjFile(Host("BAD.ARJ"), archive, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ArjListingTest, ListsOneLinePerMemberUnderItsDosName) {
  MakeArchive();
  RunResult r = Run("arj", {"l", "-he1", "C:\\GAMES.ARJ"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  bool secured = true;
  std::vector<std::string> names = ShellNames(r.out, secured);
  EXPECT_FALSE(secured);
  ASSERT_EQ(names.size(), 3u) << r.out;
  std::vector<std::string> trimmed;
  for (std::string n : names) {
    while (!n.empty() && n.back() == ' ') n.pop_back();
    trimmed.push_back(n);
  }
  std::sort(trimmed.begin(), trimmed.end());
  EXPECT_EQ(trimmed, (std::vector<std::string>{"AVCIN8~1.DOC", "GOLF.EXE", "LEVEL1.MAP"}));
  // The name the listing gives is the one "arj e" takes back.
  MakeFolder("WORK");
  RunResult e = Run("arj", {"e", "C:\\GAMES", "AVCIN8~1.DOC"}, "C:\\WORK");
  EXPECT_EQ(e.exitCode, 0) << e.out;
  EXPECT_EQ(Read("WORK/A very long name.document"), "long");
}

TEST_F(ArjListingTest, SaysArjSecuredOnAHeadingLineOfASecuredArchive) {
  MakeArchive();
  WriteBytes(Host("SECURED.ARJ"),
             SetArjMainFlags(ReadBytes(Host("GAMES.ARJ")), arj::kMainFlagSecured));
  RunResult r = Run("arj", {"l", "-he1", "C:\\SECURED.ARJ"});
  bool secured = false;
  ShellNames(r.out, secured);
  EXPECT_TRUE(secured) << r.out;
}

}  // namespace
}  // namespace archivers_test
