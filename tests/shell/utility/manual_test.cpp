// The manual TAMBRIL.DOC: a DOS text the viewer shows whole, installed with
// the home and put back when it is missing.
#include "manual/manual.h"

#include <gtest/gtest.h>

#include <string>

#include "launcher/installation.h"
#include "tests/shell/dos_sandbox.h"

namespace {

TEST(Manual, IsADosTextOfShortLines) {
  std::string_view text = manual::ManualText();
  ASSERT_GT(text.size(), 20000u);
  size_t start = 0, lines = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string_view::npos) << "every line ends in CR LF";
    std::string_view line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 79u) << line;
    for (unsigned char c : line) {
      EXPECT_TRUE(c >= 32 && c != 127) << "no control characters: " << line;
      EXPECT_NE(c, '\n') << line;
    }
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 400u);
  // Code page 437 box lines, not UTF-8.
  EXPECT_NE(text.find("\xcd\xcd\xcd"), std::string_view::npos);
}

TEST(Manual, TheHomeGetsItAndGetsItBack) {
  sandbox::Sandbox sb;
  launcher::SetUpHome("C:\\TAMBRIL",
                      harness::ProgramPath("").substr(0, harness::ProgramPath("").size() - 1));
  EXPECT_EQ(sb.Read("TAMBRIL/TAMBRIL.DOC"), manual::ManualText());
  std::remove(sb.Host("TAMBRIL/TAMBRIL.DOC").c_str());
  launcher::InstallManual("C:\\TAMBRIL");
  EXPECT_EQ(sb.Read("TAMBRIL/TAMBRIL.DOC"), manual::ManualText());
  // A manual that is there stays as it is.
  sb.Write("TAMBRIL/TAMBRIL.DOC", "my own notes\r\n");
  launcher::InstallManual("C:\\TAMBRIL");
  EXPECT_EQ(sb.Read("TAMBRIL/TAMBRIL.DOC"), "my own notes\r\n");
}

}  // namespace
