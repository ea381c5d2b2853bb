// The viewer's reader: how a file is cut into rows, forward and backward.
#include "shell/utility/viewer/viewer_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shell/utility/viewer/viewer_page.h"
#include "tests/shell/dos_sandbox.h"

namespace utility {
namespace {

class Reader : public ::testing::Test {
 protected:
  // The rows of a file with `content`, and the position of each.
  std::vector<std::string> Rows(const std::string& content,
                                std::vector<int64_t>* starts = nullptr) {
    sb_.Write("F.TXT", content);
    TextReader reader;
    EXPECT_TRUE(reader.Open("C:\\F.TXT"));
    std::vector<std::string> rows;
    while (!reader.AtEnd()) {
      if (starts) starts->push_back(reader.Pos());
      rows.push_back(reader.ReadLine());
    }
    if (starts) starts->push_back(reader.Pos());
    return rows;
  }
  sandbox::Sandbox sb_;
};

using Lines = std::vector<std::string>;

TEST_F(Reader, CutsRowsAsTheScreenShowsThem) {
  const std::string x80(80, 'x'), x100(100, 'y');
  struct Case {
    const char* what;
    std::string content;
    Lines rows;
  } cases[] = {
      {"empty file", "", {}},
      {"DOS lines", "one\r\ntwo\r\n", {"one", "two"}},
      {"host lines end in LF alone", "one\ntwo\nthree", {"one", "two", "three"}},
      {"a lone CR ends a line", "one\rtwo", {"one", "two"}},
      {"empty lines stay", "a\r\n\r\n\nb", {"a", "", "", "b"}},
      {"100 characters are 80 + 20", x100 + "\r\n", {std::string(80, 'y'), std::string(20, 'y')}},
      {"80 characters are one row", x80 + "\r\nnext\r\n", {x80, "next"}},
      {"80 characters then LF", x80 + "\nnext", {x80, "next"}},
      {"a tab is removed", "A\tB\r\n", {"AB"}},
      {"NUL, form feed and high bytes stay",
       std::string("\x0c\x00Z\xc4", 4),
       {std::string("\x0c\x00Z\xc4", 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(c.content), c.rows) << c.what;
}

TEST_F(Reader, LineEndsOnBlockBoundaries) {
  // 4094 bytes of rows, then CR LF as the last two bytes of the first block.
  std::string content(4094, 'x');
  Lines expected(51, std::string(80, 'x'));
  expected.push_back(std::string(14, 'x'));
  expected.push_back("tail");
  EXPECT_EQ(Rows(content + "\r\ntail\r\n"), expected);
  // CR as the last byte of the block, LF as the first of the next.
  std::string straddling(4095, 'x');
  expected = Lines(51, std::string(80, 'x'));
  expected.push_back(std::string(15, 'x'));
  expected.push_back("tail");
  EXPECT_EQ(Rows(straddling + "\r\ntail"), expected);
}

// Random texts with lines of every length and every kind of line end: going
// back a row from each row's start gives the start of the row before, as
// going forward found it, across blocks.
TEST_F(Reader, GoingBackFindsTheRowsGoingForwardFound) {
  std::mt19937 random(13);
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n"};
  for (int round = 0; round < 8; ++round) {
    std::string content;
    while (content.size() < 30000) {
      int length = std::uniform_int_distribution<int>(0, 330)(random);
      for (int i = 0; i < length; ++i) content += static_cast<char>('a' + i % 26);
      if (length % 7 == 3) content += '\t';
      content += ends[std::uniform_int_distribution<int>(0, 3)(random)];
    }
    if (round % 2) content += "no line end at the end";
    std::vector<int64_t> starts;
    Rows(content, &starts);
    TextReader reader;
    ASSERT_TRUE(reader.Open("C:\\F.TXT"));
    for (size_t k = 1; k < starts.size(); ++k) {
      ASSERT_EQ(reader.RowBefore(starts[k]), starts[k - 1]) << "round " << round << " row " << k;
    }
    EXPECT_EQ(reader.RowBefore(0), 0);
  }
}

TEST_F(Reader, StepsBackInAFileThatShrank) {
  sb_.Write("F.TXT", std::string(5000, 'a') + "\r\n");
  ViewerState v;
  ASSERT_TRUE(v.reader.Open("C:\\F.TXT"));
  v.pageTop = 4960;
  sb_.Write("F.TXT", "short\r\nfile\r\n");
  PrevLine(v);
  EXPECT_EQ(v.pageTop, 7);
  PrevLine(v);
  EXPECT_EQ(v.pageTop, 0);
}

}  // namespace
}  // namespace utility
