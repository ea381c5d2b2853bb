/*
 * Checks wildcard matching, the attribute mask and the folder searches built on them. FindFirst
 * fills a search record and FindNext moves the same record on until it reports no more files, so a
 * record belongs to one search at a time. ListFolder gives the same entries in one call, with
 * directories and files apart and a limit on each. Expected names are compared as one joined
 * string, so their order is tested too.
 */
#include "host/dos/search.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/packed_time.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class SearchTest : public DosTest {
 protected:
  std::vector<std::string> Names(const std::string& pattern, uint8_t attr, int* error = nullptr) {
    std::vector<std::string> names;
    dos::SearchRec rec;
    int e = dos::FindFirst(pattern, attr, rec);
    if (error) *error = e;
    while (e == 0) {
      names.push_back(rec.name);
      e = dos::FindNext(rec);
    }
    // Once names were found, the one proper end is "no more files". If none were, the error of the
    // first call is left for the caller to judge.
    EXPECT_TRUE(e == dos::kErrNoMoreFiles || names.empty()) << e;
    return names;
  }
  std::string Joined(const std::string& pattern, uint8_t attr) {
    std::string out;
    for (const std::string& n : Names(pattern, attr)) out += (out.empty() ? "" : " ") + n;
    return out;
  }
};

TEST(PatternTest, DosMatchingRules) {
  // A star fills the rest of its part, so what follows it there is ignored and G*X.* matches
  // GOLF.EXE. A question mark at the end of a part may stand for nothing, so GOLF?.EXE matches,
  // but GO?.EXE leaves the F over and fails. A pattern without extension matches names without
  // one, so * passes GOLF.EXE by. The pattern is cut to 8 and 3 characters as well.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "GOLF.EXE", true},
      {"*.*", "README", true},
      {"*", "README", true},
      {"*", "GOLF.EXE", false},
      {"*.", "README", true},
      {"*.EXE", "GOLF.EXE", true},
      {"*.EXE", "GOLF.COM", false},
      {"G*.*", "GOLF.EXE", true},
      {"G*X.*", "GOLF.EXE", true},
      {"?OLF.EXE", "GOLF.EXE", true},
      {"GOLF?.EXE", "GOLF.EXE", true},
      {"GO?.EXE", "GOLF.EXE", false},
      {"golf.exe", "GOLF.EXE", true},
      {"*.E?E", "GOLF.EXE", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"A*.*", "..", false},
      {"..", "..", true},
      {"LONGERNAME.TXT", "LONGERNA.TXT", true},
      {"*.TX", "A.TXT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::MatchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST(PatternTest, AttributeMaskRules) {
  using namespace dos;
  // The mask widens a search: a hidden, system or directory entry is found if the mask has each of
  // those bits the entry carries. A hidden directory thus fails 0x10 and passes 0x12, which is
  // 0x10 | 0x02. Read-only and archive do not keep an entry out, but a mask with just the volume
  // bit leaves plain files out.
  struct Case {
    uint8_t attr;
    uint8_t mask;
    bool found;
  } cases[] = {
      {0x00, 0x00, true},
      {kAttrArchive, 0x00, true},
      {kAttrReadOnly, 0x00, true},
      {kAttrHidden, 0x00, false},
      {kAttrHidden, kAttrHidden, true},
      {kAttrSystem, 0x27, true},
      {kAttrSystem, kAttrHidden, false},
      {kAttrDirectory, 0x27, false},
      {kAttrDirectory, 0x10, true},
      {kAttrDirectory | kAttrHidden, 0x10, false},
      {kAttrDirectory | kAttrHidden, 0x12, true},
      {0x20, 0x10, true},
      {0x20, kAttrVolume, false},
  };
  for (const Case& c : cases) {
    // The casts print the bytes as numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(MatchesMask(c.attr, c.mask), c.found) << int(c.attr) << " " << int(c.mask);
  }
}

TEST_F(SearchTest, ListsByPatternAndMask) {
  MakeC("GAMES");
  WriteC("GAMES/GOLF.EXE", "12345");
  WriteC("GAMES/README", "x");
  WriteC("GAMES/.secret", "x");
  MakeC("GAMES/SUB");
  WriteC("GAMES/SYS.BIN", "x");
  ASSERT_EQ(dos::SetAttr("C:\\GAMES\\SYS.BIN", dos::kAttrSystem), 0);
  // The leading dot makes this name invalid as a short name, so it is listed by alias, and also
  // makes it hidden, so it appears with masks 0x27 and 0x37 but not with 0x10.
  std::string secret = dos::ShortAlias(".secret", 1);
  struct Case {
    const char* pattern;
    uint8_t attr;
    std::string names;
  } cases[] = {
      {"C:\\GAMES\\*.*", 0x00, "GOLF.EXE README"},
      {"C:\\GAMES\\*.*", 0x27, "GOLF.EXE README " + secret + " SYS.BIN"},
      {"C:\\GAMES\\*.*", 0x10, ". .. GOLF.EXE README SUB"},
      {"C:\\GAMES\\*.*", 0x37, ". .. GOLF.EXE README " + secret + " SUB SYS.BIN"},
      {"C:\\GAMES\\*", 0x10, ". .. README SUB"},
      {"C:\\GAMES\\G*.E?E", 0x27, "GOLF.EXE"},
      {"C:\\GAMES\\SUB", 0x10, "SUB"},
      {"C:\\GAMES\\SUB", 0x00, ""},
      {"C:\\*.*", 0x10, "GAMES"},  // no "." and ".." at a drive root
  };
  for (const Case& c : cases)
    EXPECT_EQ(Joined(c.pattern, c.attr), c.names) << c.pattern << " " << int(c.attr);
}

TEST_F(SearchTest, RecordFields) {
  MakeC("D");
  WriteC("D/FILE.TXT", "12345");
  // The first entry is the access time, left as it is by UTIME_OMIT, and the second the
  // modification time. It is built by unpacking a DOS time, so the search must give back the same
  // packed value.
  struct timespec times[2] = {{0, UTIME_OMIT},
                              {dos::UnpackToHostTime(dos::PackTime({1996, 3, 5, 13, 5, 10})), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, C("D/FILE.TXT").c_str(), times, 0), 0);
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\D\\FILE.TXT", 0x27, rec), 0);
  EXPECT_EQ(rec.name, "FILE.TXT");
  EXPECT_EQ(rec.size, 5);
  EXPECT_EQ(rec.attr, dos::kAttrArchive);
  EXPECT_EQ(rec.time, dos::PackTime({1996, 3, 5, 13, 5, 10}));
  EXPECT_EQ(rec.hostName, "FILE.TXT");
  ASSERT_EQ(dos::FindFirst("C:\\D", 0x10, rec), 0);
  EXPECT_EQ(rec.attr, dos::kAttrDirectory);
  // Host folders often have a size of their own, which must not show here.
  EXPECT_EQ(rec.size, 0);
}

TEST_F(SearchTest, LargeFilesAreCapped) {
  int fd = open(C("BIG.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 5LL * 1024 * 1024 * 1024), 0);  // sparse
  close(fd);
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\BIG.DAT", 0, rec), 0);
  // The size field is a signed 32-bit number. 5 GiB is 5368709120, whose low 32 bits would read as
  // 1073741824, a believable but false size, so the largest value is expected instead.
  EXPECT_EQ(rec.size, 2147483647);
}

TEST_F(SearchTest, DevicesSocketsPipesAndDanglingLinksAreNotListed) {
  WriteC("FILE.TXT", "x");
  ASSERT_EQ(mkfifo(C("PIPE").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/nonexistent/target", C("DANGLING").c_str()), 0);
  // A link has to be judged by its target: this one leads to a device and is left out like the
  // device itself.
  ASSERT_EQ(symlink("/dev/null", C("DEVLINK").c_str()), 0);
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  std::string sock = C("SOCK");
  // The address field is a short fixed array, so a long test folder path has to stop here, before
  // the copy below.
  ASSERT_LT(sock.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, sock.c_str());
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(bind(s, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_EQ(Joined("C:\\*.*", 0x37), "FILE.TXT");
  close(s);
}

TEST_F(SearchTest, Errors) {
  WriteC("FILE.TXT", "x");
  // An existing folder without a match gives "no more files" and not "file not found". A bare root
  // has no name to search for, and a file in the place of a folder counts as a missing path.
  struct Case {
    const char* pattern;
    int error;
  } cases[] = {
      {"C:\\*.EXE", dos::kErrNoMoreFiles},          {"C:\\NOSUCH\\*.*", dos::kErrPathNotFound},
      {"C:\\FILE.TXT\\*.*", dos::kErrPathNotFound}, {"C:\\", dos::kErrPathNotFound},
      {"F:\\*.*", dos::kErrInvalidDrive},           {"A:\\*.*", dos::kErrDriveNotReady},
      {"D:\\*.*", dos::kErrDriveNotReady},
  };
  for (const Case& c : cases) {
    dos::SearchRec rec;
    EXPECT_EQ(dos::FindFirst(c.pattern, 0x37, rec), c.error) << c.pattern;
    EXPECT_EQ(dos::LastError(), c.error);
  }
}

TEST_F(SearchTest, DeviceNamesAreFoundInEveryFolder) {
  MakeC("SUB");
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\SUB\\NUL", 0, rec), 0);
  EXPECT_EQ(rec.name, "NUL");
  EXPECT_EQ(rec.attr, dos::kAttrDevice);
  EXPECT_EQ(dos::FindFirst("C:\\NOSUCH\\NUL", 0, rec), dos::kErrPathNotFound);
  EXPECT_EQ(Joined("C:\\SUB\\*.*", 0x37), ". ..");  // never among the wildcards
}

TEST_F(SearchTest, ResultsSurviveChangesToTheFolder) {
  for (const char* n : {"A.TXT", "B.TXT", "C.TXT"}) WriteC(n, "x");
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\*.TXT", 0, rec), 0);
  // The search has returned A.TXT so far. B.TXT must still come although it is gone, and D.TXT
  // must not, so the matches have to be collected by the first call.
  unlink(C("B.TXT").c_str());
  WriteC("D.TXT", "x");
  std::string seen = rec.name;
  while (dos::FindNext(rec) == 0) seen += " " + rec.name;
  EXPECT_EQ(seen, "A.TXT B.TXT C.TXT");
  // Asking again after the end repeats the error and does not start over.
  EXPECT_EQ(dos::FindNext(rec), dos::kErrNoMoreFiles);
}

TEST_F(SearchTest, FolderIdTellsLinkedFoldersApart) {
  MakeC("REAL");
  ASSERT_EQ(symlink(C("REAL").c_str(), C("LINK").c_str()), 0);
  MakeC("OTHER");
  // The id belongs to the folder reached and not to the path, so a link and its target compare
  // equal.
  dos::HostId real, link, other;
  ASSERT_EQ(dos::FolderId("C:\\REAL", real), 0);
  ASSERT_EQ(dos::FolderId("C:\\LINK", link), 0);
  ASSERT_EQ(dos::FolderId("C:\\OTHER", other), 0);
  EXPECT_EQ(real, link);
  EXPECT_FALSE(real == other);
}

// A listing keeps what a search of *.* would give, directories and files
// apart, in the same order, up to its limit of each.
TEST_F(SearchTest, AListingIsASearchCutToItsLimit) {
  MakeC("SUB");
  for (const char* d : {"SUB/ZDIR", "SUB/ADIR", "SUB/MDIR"}) MakeC(d);
  for (const char* f : {"SUB/B.TXT", "SUB/A.TXT", "SUB/Long name.text", "SUB/C.TXT"})
    WriteC(f, "x");
  ASSERT_EQ(symlink(C("SUB/ADIR").c_str(), C("SUB/LINKDIR").c_str()), 0);
  ASSERT_EQ(symlink(C("SUB/A.TXT").c_str(), C("SUB/LINK.TXT").c_str()), 0);
  ASSERT_EQ(mkfifo(C("SUB/PIPE").c_str(), 0600), 0);
  ASSERT_EQ(dos::SetAttr("C:\\SUB\\C.TXT", dos::kAttrHidden), 0);
  auto names = [](const std::vector<dos::SearchRec>& recs) {
    std::string out;
    for (const dos::SearchRec& r : recs) out += (out.empty() ? "" : " ") + r.name;
    return out;
  };
  dos::FolderListing all;
  ASSERT_EQ(dos::ListFolder("C:\\SUB", 0x37, 100, all), 0);
  std::string dirs, files;
  dos::SearchRec rec;
  for (int e = dos::FindFirst("C:\\SUB\\*.*", 0x37, rec); e == 0; e = dos::FindNext(rec)) {
    // A listing leaves out "." but keeps "..", so the search result is trimmed to match.
    if (rec.name == ".") continue;
    std::string& list = rec.attr & dos::kAttrDirectory ? dirs : files;
    list += (list.empty() ? "" : " ") + rec.name;
  }
  EXPECT_EQ(names(all.directories), dirs);
  EXPECT_EQ(names(all.files), files);
  EXPECT_FALSE(all.directoriesCut || all.filesCut);
  EXPECT_EQ(all.directories[0].name, "..");
  for (const dos::SearchRec& r : all.directories) EXPECT_EQ(r.link, r.name == "LINKDIR") << r.name;

  dos::FolderListing cut;
  // The limit counts for each list apart and ".." uses up a place. ADIR comes first among the rest
  // although ZDIR was made earlier, so the cut has to follow the sorting. Five directories and
  // five files are there, so both lists report a cut.
  ASSERT_EQ(dos::ListFolder("C:\\SUB", 0x37, 2, cut), 0);
  EXPECT_EQ(names(cut.directories), ".. ADIR");
  EXPECT_EQ(names(cut.files), "A.TXT B.TXT");
  EXPECT_TRUE(cut.directoriesCut && cut.filesCut);

  dos::FolderListing plain;  // without the hidden bit in the mask
  // The mask 0x21 has no directory bit either, so even ".." is missing.
  ASSERT_EQ(dos::ListFolder("C:\\SUB", 0x21, 100, plain), 0);
  EXPECT_TRUE(plain.directories.empty());
  EXPECT_EQ(names(plain.files).find("C.TXT"), std::string::npos);
  EXPECT_EQ(dos::ListFolder("C:\\NOSUCH", 0x37, 10, plain), dos::kErrPathNotFound);
}

}  // namespace
