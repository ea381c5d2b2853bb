// The command lines the shell hands the archivers, as each tool reads them.
#include <gtest/gtest.h>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tools/arj/arj_command.h"
#include "tools/pkunzip/unzip_options.h"
#include "tools/pkzip/zip_options.h"

namespace archivers_test {
namespace {

// Feeds whole command lines to the three option parsers and checks the fields they fill in. Words
// cuts a line at its spaces into the argument vector a parser takes. Each test first runs a table
// of lines that must parse, then single lines for refusals and finer points. The test bodies start
// no archiver and write no archive.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    // Two spaces in a row make end equal to start, so no empty word comes out. There is no
    // quoting: a name that holds a space can't be written in the tables.
    if (end > start) out.push_back(line.substr(start, end - start));
    // After the last word end is line.size(), so start passes the size and the loop ends.
    start = end + 1;
  }
  return out;
}

TEST_F(ArchiverTest, ZipOptionsReadTheShellsCommandLines) {
  struct Case {
    const char* line;
    pkzip::Action action;
    bool move, recurse, paths;
    int level;
    const char* archive;
    size_t specs;
  } cases[] = {
      {"-es -u -m -rp GOLF C:\\GAMES\\GOLF\\*.*", pkzip::Action::kUpdate, true, true, true, 1,
       "GOLF", 1},
      {"-u -es -rp GAMES C:\\GAMES\\*.*", pkzip::Action::kUpdate, false, true, true, 1, "GAMES", 1},
      {"-u -es BACKUP.ZIP A.TXT B.TXT C.TXT", pkzip::Action::kUpdate, false, false, false, 1,
       "BACKUP.ZIP", 3},
      {"BACKUP.ZIP A.TXT", pkzip::Action::kAdd, false, false, false, 6, "BACKUP.ZIP", 1},
      {"-ex -f OLD -x", pkzip::Action::kFreshen, false, false, false, 9, "OLD", 1},
  };
  for (const auto& c : cases) {
    // New options for each row, so nothing set by one line can satisfy the next.
    pkzip::ZipOptions o;
    std::string error;
    ASSERT_TRUE(pkzip::ParseZipOptions(Words(c.line), o, error)) << c.line << error;
    EXPECT_EQ(o.action, c.action) << c.line;
    EXPECT_EQ(o.move, c.move) << c.line;
    EXPECT_EQ(o.recurse, c.recurse) << c.line;
    EXPECT_EQ(o.relativePaths, c.paths) << c.line;
    // -es gives 1 and -ex gives 9; a line with neither expects 6.
    EXPECT_EQ(o.level, c.level) << c.line;
    EXPECT_EQ(o.archive, c.archive) << c.line;
    // Only the count is compared. The last row expects one spec although the only word after OLD
    // is "-x".
    EXPECT_EQ(o.specs.size(), c.specs) << c.line;
  }
  pkzip::ZipOptions o;
  std::string error;
  // An archive name is given here, so it is the switch that is refused; the next line has a good
  // switch but no archive.
  EXPECT_FALSE(pkzip::ParseZipOptions(Words("-q X"), o, error));
  EXPECT_FALSE(pkzip::ParseZipOptions(Words("-u"), o, error));
}

TEST_F(ArchiverTest, UnzipOptionsReadTheShellsCommandLines) {
  struct Case {
    const char* line;
    pkunzip::Action action;
    bool overwrite, folders, attributes;
    const char* target;
    std::vector<std::string> specs;
  } cases[] = {
      {"-o -d -Jrhs GOLF C:\\GAMES\\GOLF",
       pkunzip::Action::kExtract,
       true,
       true,
       true,
       "C:\\GAMES\\GOLF",
       {}},
      {"-d -o GAMES.ZIP", pkunzip::Action::kExtract, true, true, false, "", {}},
      {"-o C:\\X\\GAMES README.TXT",
       pkunzip::Action::kExtract,
       true,
       false,
       false,
       "",
       {"README.TXT"}},
      {"-@zip.tmp C:\\X\\GAMES.ZIP", pkunzip::Action::kNameList, false, false, false, "", {}},
      {"-t X", pkunzip::Action::kTest, false, false, false, "", {}},
  };
  for (const auto& c : cases) {
    pkunzip::UnzipOptions o;
    std::string error;
    ASSERT_TRUE(pkunzip::ParseUnzipOptions(Words(c.line), o, error)) << c.line << error;
    EXPECT_EQ(o.action, c.action) << c.line;
    EXPECT_EQ(o.overwrite, c.overwrite) << c.line;
    EXPECT_EQ(o.restoreFolders, c.folders) << c.line;
    // True only when all three are set, so a row expecting false would still pass with one or two
    // of them on. The -Jh check below looks at them singly.
    EXPECT_EQ(o.restoreReadOnly && o.restoreHidden && o.restoreSystem, c.attributes) << c.line;
    // The second word after the switches may be a target or a spec: C:\GAMES\GOLF is expected as
    // the target, README.TXT as a spec with the target left empty.
    EXPECT_EQ(o.target, c.target) << c.line;
    EXPECT_EQ(o.specs, c.specs) << c.line;
  }
  pkunzip::UnzipOptions o;
  std::string error;
  ASSERT_TRUE(pkunzip::ParseUnzipOptions(Words("-@zip.tmp X"), o, error));
  EXPECT_EQ(o.listFile, "zip.tmp");
  ASSERT_TRUE(pkunzip::ParseUnzipOptions(Words("-Jh X"), o, error));
  EXPECT_TRUE(o.restoreHidden);
  // No earlier line parsed into this o sets an attribute, so this shows that h alone doesn't bring
  // in r.
  EXPECT_FALSE(o.restoreReadOnly);
  EXPECT_FALSE(pkunzip::ParseUnzipOptions(Words("-Jq X"), o, error));
  // The list file's name must be joined to -@; the separate X doesn't serve as one.
  EXPECT_FALSE(pkunzip::ParseUnzipOptions(Words("-@ X"), o, error));
}

TEST_F(ArchiverTest, ArjCommandReadsTheShellsCommandLines) {
  struct Case {
    const char* line;
    arj::Kind kind;
    bool flat, move;
    const char* archive;
    const char* base;
    size_t names;
  } cases[] = {
      {"x -y -he1 GOLF C:\\GAMES\\GOLF\\", arj::Kind::kExtract, false, false, "GOLF",
       "C:\\GAMES\\GOLF\\", 0},
      {"m -a1 -u -r -m4 C:\\GAMES\\GOLF", arj::Kind::kPack, false, true, "C:\\GAMES\\GOLF", "", 0},
      {"l -he1 C:\\X\\GAMES.ARJ", arj::Kind::kList, false, false, "C:\\X\\GAMES.ARJ", "", 0},
      {"e C:\\X\\GAMES README.TXT", arj::Kind::kExtract, true, false, "C:\\X\\GAMES", "", 1},
      {"A BACKUP.ARJ A.TXT B.TXT", arj::Kind::kPack, false, false, "BACKUP.ARJ", "", 2},
      {"a -m4 BACKUP.ARJ -- -hcEVIL", arj::Kind::kPack, false, false, "BACKUP.ARJ", "", 1},
      {"t X.ARJ", arj::Kind::kRead, false, false, "X.ARJ", "", 0},
  };
  for (const auto& c : cases) {
    arj::ArjCommand cmd;
    std::string error;
    ASSERT_TRUE(arj::ParseArjCommand(Words(c.line), cmd, error)) << c.line;
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    // x and e are both kExtract and differ only here, as a and m are both kPack and differ only in
    // move.
    EXPECT_EQ(cmd.flatExtract, c.flat) << c.line;
    EXPECT_EQ(cmd.move, c.move) << c.line;
    EXPECT_EQ(cmd.archive, c.archive) << c.line;
    // The word ending in a backslash becomes the base folder, backslash kept, and isn't counted
    // among the names.
    EXPECT_EQ(cmd.baseFolder, c.base) << c.line;
    // In the "--" row the count is 1: the separator is no name, but the -hcEVIL after it is.
    EXPECT_EQ(cmd.names.size(), c.names) << c.line;
  }
  arj::ArjCommand cmd;
  std::string error;
  ASSERT_TRUE(arj::ParseArjCommand(Words("m -a1 -u -r -m4 GOLF"), cmd, error));
  EXPECT_TRUE(cmd.Has("-r"));
  // Typed as -a1, so the lookup must ignore case.
  EXPECT_TRUE(cmd.Has("-A1"));
  std::vector<std::string> passed = arj::PassedSwitches(cmd, {"-r"});
  // -r is held back by the second argument, the others keep their order, and "-+" is added at the
  // end.
  EXPECT_EQ(passed, (std::vector<std::string>{"-a1", "-u", "-m4", "-+"}));
  EXPECT_FALSE(arj::ParseArjCommand(Words("x -y"), cmd, error));
  // After the archive, a word naming a file is a name, whatever it looks like.
  auto isFile = [](const std::string& w) { return w == "-hcDEL"; };
  ASSERT_TRUE(arj::ParseArjCommand(Words("A BACKUP.ARJ -hcDEL -y"), cmd, error, isFile));
  EXPECT_EQ(cmd.names, (std::vector<std::string>{"-hcDEL"}));
  // cmd still went through the "m" line above, so this also needs the parser to drop the switches
  // of an earlier parse.
  EXPECT_EQ(cmd.switches, (std::vector<std::string>{"-y"}));
}

}  // namespace
}  // namespace archivers_test
