// The manual TAMBRIL.DOC: a DOS text the viewer shows whole, linked into
// the home and put back when it is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "launcher/installation.h"
#include "tests/harness/whole_file.h"
#include "tests/shell/dos_sandbox.h"

namespace {

TEST(Manual, IsADosTextOfShortLines) {
  const std::string doc = harness::ReadWhole(harness::DataPath("TAMBRIL.DOC"));
  std::string_view text = doc;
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
  const launcher::Installation installation = launcher::OwnInstallation();
  const std::filesystem::path doc = sb.Host("TAMBRIL/TAMBRIL.DOC");
  const std::filesystem::path installed = harness::DataPath("TAMBRIL.DOC");
  std::filesystem::remove(doc);
  launcher::SetUpHome("C:\\TAMBRIL", installation);
  EXPECT_EQ(std::filesystem::read_symlink(doc), installed);
  std::filesystem::remove(doc);
  launcher::InstallHomeFiles("C:\\TAMBRIL", installation);
  EXPECT_EQ(std::filesystem::read_symlink(doc), installed);
  // A manual of the user's own stays as it is.
  std::filesystem::remove(doc);
  sb.Write("TAMBRIL/TAMBRIL.DOC", "my own notes\r\n");
  launcher::InstallHomeFiles("C:\\TAMBRIL", installation);
  EXPECT_EQ(sb.Read("TAMBRIL/TAMBRIL.DOC"), "my own notes\r\n");
}

}  // namespace
