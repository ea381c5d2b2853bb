/*
 * Checks how DOS attribute bytes are read from and written to host files: from the file type, the
 * write permission bits, a leading dot and an extended attribute. The tests make files in the
 * folder behind C: with host calls, go through GetAttr and SetAttr with DOS paths, and compare the
 * result on either side. Where the file system keeps no user extended attributes, the stored flags
 * cannot be expected back, so the tests probe for that first.
 */
#include "host/dos/attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class AttributesTest : public DosTest {
 protected:
  // Tries a real write on a scratch file in the C: folder, because support depends on the file
  // system that holds it.
  bool XattrsWork() {
    WriteC("PROBE", "x");
    bool ok = setxattr(C("PROBE").c_str(), "user.tambril.probe", "1", 1, 0) == 0;
    unlink(C("PROBE").c_str());
    return ok;
  }
  // The mask drops the file type, so the result compares directly with an octal mode such as 0444.
  mode_t Mode(const std::string& rel) {
    struct stat st;
    stat(C(rel).c_str(), &st);
    return st.st_mode & 0777;
  }
};

TEST_F(AttributesTest, ReadFromTheHost) {
  WriteC("FILE.TXT", "x");
  WriteC(".profile", "x");
  MakeC("DIR");
  WriteC("LOCKED.TXT", "x");
  chmod(C("LOCKED.TXT").c_str(), 0444);
  struct Case {
    std::string path;
    uint8_t attr;
  } cases[] = {
      {"C:\\FILE.TXT", dos::kAttrArchive},
      {"C:\\" + dos::ShortAlias(".profile", 1), dos::kAttrArchive | dos::kAttrHidden},
      {"C:\\DIR", dos::kAttrDirectory},
      {"C:\\LOCKED.TXT", dos::kAttrArchive | dos::kAttrReadOnly},
      {"C:\\", dos::kAttrDirectory},
  };
  for (const Case& c : cases) {
    // 0xFF is none of the expected values, so a call that returns 0 without setting attr still
    // fails.
    uint8_t attr = 0xFF;
    EXPECT_EQ(dos::GetAttr(c.path, attr), 0) << c.path;
    EXPECT_EQ(attr, c.attr) << c.path;
  }
  uint8_t attr;
  // A missing last name is "file not found"; a missing folder before it is "path not found".
  EXPECT_EQ(dos::GetAttr("C:\\NOSUCH", attr), dos::kErrFileNotFound);
  EXPECT_EQ(dos::GetAttr("C:\\NOSUCH\\X", attr), dos::kErrPathNotFound);
}

TEST_F(AttributesTest, ReadOnlyIsTheOwnersWritePermission) {
  WriteC("FILE.TXT", "x");
  chmod(C("FILE.TXT").c_str(), 0664);
  ASSERT_EQ(dos::SetAttr("C:\\FILE.TXT", dos::kAttrReadOnly | dos::kAttrArchive), 0);
  // Setting read-only takes away all write bits, and clearing it gives back only the owner's, so
  // 0664 becomes 0444 and then 0644.
  EXPECT_EQ(Mode("FILE.TXT"), 0444u);
  ASSERT_EQ(dos::SetAttr("C:\\FILE.TXT", dos::kAttrArchive), 0);
  EXPECT_EQ(Mode("FILE.TXT"), 0644u);
  EXPECT_EQ(dos::SetAttr("C:\\", 0), dos::kErrAccessDenied);
}

TEST_F(AttributesTest, HiddenSystemAndArchiveAreStored) {
  WriteC("FILE.TXT", "x");
  WriteC(".dot", "x");
  std::string dot = "C:\\" + dos::ShortAlias(".dot", 1);
  bool stored = XattrsWork();
  uint8_t attr = 0;
  for (uint8_t wanted :
       {uint8_t(dos::kAttrHidden | dos::kAttrSystem), uint8_t(0),
        uint8_t(dos::kAttrArchive | dos::kAttrHidden), uint8_t(dos::kAttrArchive)}) {
    // Archive alone comes last on purpose: it is the default for a plain file, and the check at
    // the end needs the file left in that state.
    ASSERT_EQ(dos::SetAttr("C:\\FILE.TXT", wanted), 0);
    ASSERT_EQ(dos::GetAttr("C:\\FILE.TXT", attr), 0);
    // Without extended attributes a plain file reads as archive whatever was set.
    EXPECT_EQ(attr, stored ? wanted : dos::kAttrArchive) << int(wanted);
  }
  // A leading dot is always hidden.
  ASSERT_EQ(dos::SetAttr(dot, 0), 0);
  ASSERT_EQ(dos::GetAttr(dot, attr), 0);
  EXPECT_TRUE(attr & dos::kAttrHidden);
  // The default leaves no extended attribute behind.
  EXPECT_LT(getxattr(C("FILE.TXT").c_str(), "user.tambril.attr", nullptr, 0), 0);
}

TEST_F(AttributesTest, WritingSetsTheArchiveFlag) {
  if (!XattrsWork()) GTEST_SKIP() << "no extended attributes here";
  WriteC("FILE.TXT", "x");
  // Archive is cleared first so that MarkArchive has something to change. It takes the host path,
  // unlike SetAttr and GetAttr.
  ASSERT_EQ(dos::SetAttr("C:\\FILE.TXT", 0), 0);
  dos::MarkArchive(C("FILE.TXT"));
  uint8_t attr = 0;
  ASSERT_EQ(dos::GetAttr("C:\\FILE.TXT", attr), 0);
  EXPECT_EQ(attr, dos::kAttrArchive);
}

}  // namespace
