/*
 * Prints through the DOS devices PRN and LPT1 and checks what comes out at the host's end. The
 * fixture makes a scratch folder, serves it as drive C and installs the system printer hook; a
 * test then names its target in TAMBRIL_PRINTER and compares the output file or the error code.
 * The last test calls the host printer functions directly.
 */
#include "host/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "host/dos/devices.h"
#include "host/dos/drive/drives.h"
#include "host/dos/files.h"
#include "host/machine.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/tambril-print-XXXXXX";
    // mkdtemp overwrites the X's in place, so the name has to be a writable array.
    ASSERT_TRUE(mkdtemp(dir));
    dir_ = dir;
    setenv("TAMBRIL_DRIVES", ("C=" + dir_).c_str(), 1);
    host::ResetMachineForTest();
    dos::ReloadDrives();
    dos::SetPrinterHook(host::SystemPrinterHook());  // other tests set their own
  }
  void TearDown() override {
    unsetenv("TAMBRIL_PRINTER");
    unsetenv("TAMBRIL_DRIVES");
    std::system(("rm -rf " + dir_).c_str());
  }

  // Prints through the DOS device, as every program of the system does.
  int PrintThroughDos(const char* device, const std::string& text) {
    int handle = -1;
    int error = dos::Open(device, dos::kOpenWrite, handle);
    if (error) return error;
    size_t done = 0;
    error = dos::Write(handle, text.data(), text.size(), done);
    dos::Close(handle);
    return error;
  }

  std::string dir_;
};

TEST_F(PrinterTest, FileTargetIsAppendedTo) {
  std::string out = dir_ + "/printed.txt";
  setenv("TAMBRIL_PRINTER", ("file:" + out).c_str(), 1);
  EXPECT_TRUE(host::PrinterReady());
  EXPECT_EQ(PrintThroughDos("C:\\PRN", "first page\r\n\f"), 0);
  EXPECT_EQ(PrintThroughDos("LPT1", "second\r\n"), 0);
  // Two opens and closes make two jobs; the second lands behind the first, with CR, LF and form
  // feed untouched.
  EXPECT_EQ(ReadAll(out), "first page\r\n\fsecond\r\n");
}

TEST_F(PrinterTest, CommandGetsTheJobOnItsInput) {
  std::string out = dir_ + "/spool.txt";
  setenv("TAMBRIL_PRINTER", ("tee " + out).c_str(), 1);
  EXPECT_TRUE(host::PrinterReady());
  EXPECT_EQ(PrintThroughDos("PRN", "a job; $(not a command)\r\n"), 0);
  // The shell syntax in the text must arrive literally: it is tee's input, not part of the command
  // line.
  EXPECT_EQ(ReadAll(out), "a job; $(not a command)\r\n");
}

TEST_F(PrinterTest, OffOrMissingIsOffLine) {
  setenv("TAMBRIL_PRINTER", "off", 1);
  EXPECT_FALSE(host::PrinterReady());
  EXPECT_EQ(PrintThroughDos("PRN", "x"), 152);
  setenv("TAMBRIL_PRINTER", "no-such-printer-program -x", 1);
  EXPECT_FALSE(host::PrinterReady());
  EXPECT_EQ(PrintThroughDos("PRN", "x"), 152);
}

TEST_F(PrinterTest, FailingCommandIsAWriteFault) {
  setenv("TAMBRIL_PRINTER", "false", 1);
  int error = host::PrinterWrite("x", 1);  // may fail at once once false has ended
  EXPECT_TRUE(error == 0 || error == 160) << error;
  // The exit status of false is certain only when the job ends, so 160 is required here while the
  // write may still give 0.
  EXPECT_EQ(host::PrinterEndJob(), 160);
}

}  // namespace
