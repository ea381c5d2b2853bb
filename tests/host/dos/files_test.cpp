/*
 * Drives the DOS file calls by handle and by path and compares the outcome with what the host
 * folder holds. The tests prepare files on drive C, act through the dos functions, and read back
 * through DOS or straight from the host. Errors come back as return values, while handles,
 * positions and byte counts come back through reference arguments. The printer hook is set outside
 * the fixture, so teardown clears it. The packed time checks at the end need no folder.
 */
#include "host/dos/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/errors.h"
#include "host/dos/packed_time.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class FilesTest : public DosTest {
 protected:
  void TearDown() override {
    dos::SetPrinterHook({});
    DosTest::TearDown();
  }
  // The 7-byte buffer spreads longer text over several reads: 16 characters come as 7, 7 and 2,
  // and a read of 0 bytes then ends the loop. The checks are EXPECT because an ASSERT returns no
  // value and would not compile in a function that returns a string.
  std::string ReadAll(const std::string& dosPath) {
    int h = -1;
    EXPECT_EQ(dos::Open(dosPath, dos::kOpenRead, h), 0) << dosPath;
    std::string text;
    char buf[7];
    size_t done = 0;
    while (dos::Read(h, buf, sizeof buf, done) == 0 && done > 0) text.append(buf, done);
    EXPECT_EQ(dos::Close(h), 0);
    return text;
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the test goes on to its
  // own checks.
  void WriteAll(const std::string& dosPath, const std::string& text) {
    int h = -1;
    ASSERT_EQ(dos::Create(dosPath, h), 0) << dosPath;
    size_t done = 0;
    ASSERT_EQ(dos::Write(h, text.data(), text.size(), done), 0);
    ASSERT_EQ(done, text.size());
    ASSERT_EQ(dos::Close(h), 0);
  }
};

TEST_F(FilesTest, CreateWriteSeekReadClose) {
  WriteAll("C:\\new.txt", "Hello, DOS world");
  EXPECT_EQ(ReadHost(C("NEW.TXT")), "Hello, DOS world");
  int h = -1;
  ASSERT_EQ(dos::Open("C:\\NEW.TXT", dos::kOpenReadWrite, h), 0);
  int64_t pos = -1;
  // Offset 7 is the D of "DOS", so the three bytes written next replace just that word.
  ASSERT_EQ(dos::Seek(h, 7, dos::kSeekStart, pos), 0);
  EXPECT_EQ(pos, 7);
  size_t done = 0;
  ASSERT_EQ(dos::Write(h, "dos", 3, done), 0);
  // The text is 16 bytes long, so five back from the end is 16 - 5 = 11, right after "Hello, dos
  // ".
  ASSERT_EQ(dos::Seek(h, -5, dos::kSeekEnd, pos), 0);
  EXPECT_EQ(pos, 11);
  ASSERT_EQ(dos::Write(h, "", 0, done), 0);  // cuts the file here
  ASSERT_EQ(dos::Close(h), 0);
  EXPECT_EQ(ReadAll("C:\\NEW.TXT"), "Hello, dos ");
  // The variable still holds the old number, and a second close must report it as invalid.
  EXPECT_EQ(dos::Close(h), dos::kErrInvalidHandle);
}

TEST_F(FilesTest, OpenAndCreateErrors) {
  MakeC("DIR");
  WriteC("LOCKED.TXT", "x");
  ASSERT_EQ(dos::SetAttr("C:\\LOCKED.TXT", dos::kAttrReadOnly), 0);
  WriteC("FILE.TXT", "x");
  // The op "write" opens an existing file for writing, and "createnew" is what the final branch
  // below handles. A missing last name gives file not found on open, while a missing folder gives
  // path not found. Names that cannot be created, with a blank or a wildcard, also give path not
  // found.
  struct Case {
    const char* op;
    const char* path;
    int error;
  } cases[] = {
      {"open", "C:\\NOSUCH.TXT", dos::kErrFileNotFound},
      {"open", "C:\\NOSUCH\\X.TXT", dos::kErrPathNotFound},
      {"open", "C:\\DIR", dos::kErrAccessDenied},
      {"open", "C:\\LOCKED.TXT", 0},  // reading a read-only file
      {"write", "C:\\LOCKED.TXT", dos::kErrAccessDenied},
      {"create", "C:\\LOCKED.TXT", dos::kErrAccessDenied},
      {"create", "C:\\DIR", dos::kErrAccessDenied},
      {"create", "C:\\DIR\\", dos::kErrPathNotFound},
      {"create", "C:\\NOSUCH\\X.TXT", dos::kErrPathNotFound},
      {"create", "C:\\BAD NAME.TXT", dos::kErrPathNotFound},
      {"create", "C:\\*.TXT", dos::kErrPathNotFound},
      {"createnew", "C:\\FILE.TXT", dos::kErrAccessDenied},
      {"createnew", "C:\\FRESH.TXT", 0},
      {"create", "E:\\X.TXT", dos::kErrWriteProtected},
      {"create", "A:\\X.TXT", dos::kErrDriveNotReady},
      {"open", "F:\\X.TXT", dos::kErrInvalidDrive},
  };
  for (const Case& c : cases) {
    std::string op = c.op;
    int h = -1;
    int error = op == "open"     ? dos::Open(c.path, dos::kOpenRead, h)
                : op == "write"  ? dos::Open(c.path, dos::kOpenWrite, h)
                : op == "create" ? dos::Create(c.path, h)
                                 : dos::CreateNew(c.path, h);
    EXPECT_EQ(error, c.error) << op << " " << c.path;
    if (error == 0) dos::Close(h);
  }
  // A DOS create empties an existing file, so the refusal has to come before the content is
  // touched.
  EXPECT_EQ(ReadHost(C("LOCKED.TXT")), "x");
}

TEST_F(FilesTest, HandleModes) {
  WriteC("FILE.TXT", "abc");
  int h = -1;
  size_t done = 0;
  char buf[4];
  ASSERT_EQ(dos::Open("C:\\FILE.TXT", dos::kOpenRead, h), 0);
  EXPECT_EQ(dos::Write(h, "x", 1, done), dos::kErrAccessDenied);
  dos::Close(h);
  ASSERT_EQ(dos::Open("C:\\FILE.TXT", dos::kOpenWrite, h), 0);
  EXPECT_EQ(dos::Read(h, buf, 1, done), dos::kErrAccessDenied);
  dos::Close(h);
  EXPECT_EQ(dos::Read(999, buf, 1, done), dos::kErrInvalidHandle);
  // Covers two things: the refused write left no trace, and opening for writing alone did not cut
  // the file.
  EXPECT_EQ(ReadHost(C("FILE.TXT")), "abc");
}

TEST_F(FilesTest, DevicesInEveryFolder) {
  MakeC("SUB");
  int h = -1;
  size_t done = 0;
  // The device name wins over the folder in front of it, so the bytes are accepted and dropped and
  // no host file appears.
  ASSERT_EQ(dos::Create("C:\\SUB\\NUL", h), 0);
  EXPECT_EQ(dos::Write(h, "gone", 4, done), 0);
  EXPECT_EQ(done, 4u);
  dos::Close(h);
  EXPECT_FALSE(HostExists(C("SUB/NUL")));
  EXPECT_EQ(dos::Open("nul.txt", dos::kOpenRead, h), 0);
  char c;
  // Reading NUL is a success with zero bytes, which callers see as end of file and not as an
  // error.
  EXPECT_EQ(dos::Read(h, &c, 1, done), 0);
  EXPECT_EQ(done, 0u);
  dos::Close(h);
  EXPECT_TRUE(dos::FileExists("C:\\SUB\\NUL"));
  // The folder in front of a device name still has to exist for the device to count as found.
  EXPECT_FALSE(dos::FileExists("C:\\NOSUCH\\NUL"));
  EXPECT_EQ(dos::Delete("C:\\SUB\\NUL"), dos::kErrAccessDenied);
  // DeviceOf goes by the name: C:\X\nul.txt is a device although this test makes no folder X. An
  // extension, a colon at the end or a drive letter does not hide a device, but the whole base
  // name must match, so NULL and CONFIG.SYS are plain files.
  struct Case {
    const char* path;
    dos::Device device;
  } cases[] = {{"NUL", dos::Device::kNul},       {"C:\\X\\nul.txt", dos::Device::kNul},
               {"CON", dos::Device::kCon},       {"PRN", dos::Device::kPrinter},
               {"LPT1:", dos::Device::kPrinter}, {"C:LPT1", dos::Device::kPrinter},
               {"NULL", dos::Device::kNone},     {"C:\\CONFIG.SYS", dos::Device::kNone}};
  for (const Case& c : cases) EXPECT_EQ(dos::DeviceOf(c.path), c.device) << c.path;
}

// The hook functions below write to these two variables, which outlive a test, so they are reset
// before the hook is installed.
std::string printed;
int closes = 0;
int PrintInto(const void* data, size_t size) {
  printed.append(static_cast<const char*>(data), size);
  return 0;
}
int CountClose() {
  ++closes;
  return 0;
}
int PrinterOutOfPaper(const void*, size_t) { return dos::kErrPrinterOutOfPaper; }

TEST_F(FilesTest, PrinterGoesThroughTheHook) {
  int h = -1;
  size_t done = 0;
  ASSERT_EQ(dos::Open("PRN", dos::kOpenWrite, h), 0);
  EXPECT_EQ(dos::Write(h, "x", 1, done), dos::kErrDriveNotReady);  // no printer: off line
  dos::Close(h);
  printed.clear();
  closes = 0;
  dos::SetPrinterHook({PrintInto, CountClose});
  ASSERT_EQ(dos::Open("C:\\LPT1", dos::kOpenWrite, h), 0);
  EXPECT_EQ(dos::Write(h, "page\f", 5, done), 0);
  dos::Close(h);
  EXPECT_EQ(printed, "page\f");
  EXPECT_EQ(closes, 1);
  // The hook's own error must come back from Write unchanged, with no bytes counted as done. The
  // close function is empty here, so the last Close has to manage without it.
  dos::SetPrinterHook({PrinterOutOfPaper, nullptr});
  ASSERT_EQ(dos::Create("PRN", h), 0);
  EXPECT_EQ(dos::Write(h, "x", 1, done), dos::kErrPrinterOutOfPaper);
  EXPECT_EQ(done, 0u);
  dos::Close(h);
}

TEST_F(FilesTest, RenameAndDelete) {
  MakeC("A");
  MakeC("B");
  WriteC("A/README.TXT", "r");
  WriteC("A/OTHER.TXT", "o");
  WriteC("A/LOCKED.TXT", "l");
  ASSERT_EQ(dos::SetAttr("C:\\A\\LOCKED.TXT", dos::kAttrReadOnly), 0);
  // The rows run in order on the same folders. The first turns README.TXT into READ.ME, which is
  // why the second no longer finds it; READ.ME then moves to B, and B becomes BB, where the delete
  // rows look for it. Moving or adding a row can change what later rows see.
  struct Case {
    const char* op;
    const char* from;
    const char* to;
    int error;
  } cases[] = {
      {"ren", "C:\\A\\README.TXT", "C:\\A\\read.me", 0},
      {"ren", "C:\\A\\README.TXT", "C:\\A\\X.TXT", dos::kErrFileNotFound},
      {"ren", "C:\\A\\READ.ME", "C:\\A\\OTHER.TXT", dos::kErrAccessDenied},  // target exists
      {"ren", "C:\\A\\READ.ME", "C:\\B\\READ.ME", 0},                        // to another folder
      {"ren", "C:\\B\\READ.ME", "C:\\NOSUCH\\READ.ME", dos::kErrPathNotFound},
      {"ren", "C:\\B\\READ.ME", "C:\\B\\*.ME", dos::kErrPathNotFound},
      {"ren", "C:\\B\\*.ME", "C:\\B\\X.ME", dos::kErrFileNotFound},
      {"ren", "C:\\B\\READ.ME", "E:\\READ.ME", dos::kErrNotSameDevice},
      {"ren", "C:\\B", "C:\\BB", 0},
      {"del", "C:\\BB\\READ.ME", "", 0},
      {"del", "C:\\BB\\READ.ME", "", dos::kErrFileNotFound},
      {"del", "C:\\A\\*.TXT", "", dos::kErrFileNotFound},
      {"del", "C:\\A\\LOCKED.TXT", "", dos::kErrAccessDenied},
      {"del", "C:\\A", "", dos::kErrAccessDenied},
      {"del", "C:\\NOSUCH\\X", "", dos::kErrPathNotFound},
  };
  for (const Case& c : cases) {
    bool ren = std::string(c.op) == "ren";
    int error = ren ? dos::Rename(c.from, c.to) : dos::Delete(c.from);
    EXPECT_EQ(error, c.error) << c.op << " " << c.from << " " << c.to;
  }
  EXPECT_FALSE(HostExists(C("BB/READ.ME")));
  // The delete of *.TXT must not be expanded, or this file would be gone.
  EXPECT_EQ(ReadHost(C("A/OTHER.TXT")), "o");
  EXPECT_EQ(ReadHost(C("A/LOCKED.TXT")), "l");
}

TEST_F(FilesTest, FileTimes) {
  // DOS time counts in steps of two seconds, so an even second such as 58 survives the round trip
  // and an odd one would not.
  uint32_t packed = dos::PackTime({1996, 12, 31, 23, 59, 58});
  int h = -1;
  ASSERT_EQ(dos::Create("C:\\T.TXT", h), 0);
  // This comes before the write because a host write moves the modification time, and the value
  // set here must outlast that.
  ASSERT_EQ(dos::SetFileTime(h, packed), 0);
  size_t done;
  ASSERT_EQ(dos::Write(h, "after", 5, done), 0);  // the time set stays
  ASSERT_EQ(dos::Close(h), 0);
  uint32_t read = 0;
  ASSERT_EQ(dos::GetFileTimeByName("C:\\T.TXT", read), 0);
  EXPECT_EQ(read, packed);
  uint32_t other = dos::PackTime({1980, 1, 1, 0, 0, 0});
  ASSERT_EQ(dos::SetFileTimeByName("C:\\T.TXT", other), 0);
  ASSERT_EQ(dos::GetFileTimeByName("C:\\T.TXT", read), 0);
  EXPECT_EQ(read, other);
  int32_t size = 0;
  ASSERT_EQ(dos::GetFileSize("C:\\T.TXT", size), 0);
  EXPECT_EQ(size, 5);
}

TEST(PackedTimeTest, PackAndClamp) {
  // The high word holds the year since 1980, month and day, the low word hours, minutes and half
  // the seconds. For 1980-01-01 the high word is 0 << 9 | 1 << 5 | 1 = 0x21, and 10 seconds are
  // stored as 5. The seven year bits end at 1980 + 127 = 2107, the last row.
  struct Case {
    dos::DateTime dt;
    uint32_t packed;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000},
      {{1996, 3, 5, 13, 5, 10}, (16u << 9 | 3 << 5 | 5) << 16 | (13u << 11 | 5 << 5 | 5)},
      {{2107, 12, 31, 23, 59, 58}, (127u << 9 | 12 << 5 | 31) << 16 | (23u << 11 | 59 << 5 | 29)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::PackTime(c.dt), c.packed);
    dos::DateTime back = dos::UnpackTime(c.packed);
    EXPECT_EQ(back.year, c.dt.year);
    EXPECT_EQ(back.sec, c.dt.sec);
    EXPECT_EQ(dos::PackHostTime(dos::UnpackToHostTime(c.packed)), c.packed);
  }
  // The year would be 1970 - 1980 = -10, which the field cannot hold, so the result is held at the
  // first DOS date.
  EXPECT_EQ(dos::PackHostTime(0), 0x00210000u);  // 1970 is before DOS time began
}

}  // namespace
