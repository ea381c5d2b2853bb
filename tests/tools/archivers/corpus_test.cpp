// The corpus of crafted archives (corpus/make_corpus.py writes it), each
// unpacked through every command line the shell uses, in a folder of a
// watched tree: nothing outside the run's target changes, no run hangs, an
// ARJ archive with one unsafe member unpacks nothing at all, and the sound
// members of a ZIP archive still come out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"

#ifdef COMMAND_PROGRAM

namespace archivers_test {
namespace {

namespace fs = std::filesystem;

constexpr char kEscape[] = "/tmp/tambril-corpus-escape";

// ARJ archives whose every member may be unpacked, and those that are only
// damaged: unpacking all of them writes nothing, one sound member comes out.
const std::set<std::string> kSound = {"ABACKSL.ARJ", "ADOTTOP.ARJ", "AFOLDER.ARJ", "ADUP.ARJ"};
const std::set<std::string> kDamaged = {"ALIESIZE.ARJ", "ALIECRC.ARJ", "ACLASH.ARJ"};

struct Line {
  const char* text;    // %N: the archive's name without extension
  const char* folder;  // where it runs
  const char* target;  // the only folder it may change (below C:)
};

const Line kZipLines[] = {
    {"pkunzip -o -d -Jrhs %N C:\\W\\A\\%N>NUL", "C:\\W\\A", "W/A/%N"},
    {"pkunzip -@zip.tmp C:\\W\\A\\%N.ZIP> NUL", "C:\\W\\A\\OUT", "W/A/OUT"},
    {"pkunzip -o C:\\W\\A\\%N GOOD.TXT>NUL", "C:\\W\\A\\OUT", "W/A/OUT"},
    {"pkunzip -d -o C:\\W\\A\\%N.ZIP>NUL", "C:\\W\\A\\OUT", "W/A/OUT"},
};

const Line kArjLines[] = {
    {"arj x -y -he1 %N C:\\W\\A\\%N\\>NUL", "C:\\W\\A", "W/A/%N"},
    {"arj l -he1 C:\\W\\A\\%N.ARJ> zip.tmp", "C:\\W\\A\\OUT", "W/A/OUT"},
    {"arj e C:\\W\\A\\%N GOOD.TXT>NUL", "C:\\W\\A\\OUT", "W/A/OUT"},
    {"arj x -y C:\\W\\A\\%N.ARJ>NUL", "C:\\W\\A\\OUT", "W/A/OUT"},
};

std::string Fill(std::string text, const std::string& name) {
  for (size_t at; (at = text.find("%N")) != std::string::npos;) text.replace(at, 2, name);
  return text;
}

// What the tree holds outside target. Folder dates are left out: making
// the target changes its parent's.
std::string Outside(const Tree& tree, const std::string& target) {
  Tree out;
  for (const auto& [path, entry] : tree) {
    if (path == target || path.rfind(target + "/", 0) == 0) continue;
    out[path] = entry;
    if (entry.folder) out[path].mtime = 0;
  }
  return Describe(out);
}

class CorpusTest : public ArchiverTest {
 protected:
  void SetUp() override {
    ArchiverTest::SetUp();
    Write("W/KEEP/PRECIOUS.TXT", "the user's own");
    Write("W/ESCAPE.TXT", "the user's own escape");
    Write("W/A/GOOD.TXT", "the user's own good");
    MakeFolder("W/A/OUT");
  }

  // Runs every line on one archive of the corpus.
  void UnpackEveryWay(const std::string& file) {
    std::string name = file.substr(0, file.find('.'));
    bool isZip = file.substr(file.size() - 4) == ".ZIP";
    WriteBytes(Host("W/A/" + file), ReadBytes(std::string(CORPUS_DIR) + "/" + file));
    for (const Line& line : isZip ? kZipLines : kArjLines) {
      std::string text = Fill(line.text, name);
      std::string target = Fill(line.target, name);
      fs::remove_all(Host(target));
      MakeFolder("W/A/OUT");
      std::string before = Outside(Snapshot(Host("")), target);
      Run("command", {"/c", text}, line.folder);
      EXPECT_EQ(Outside(Snapshot(Host("")), target), before) << file << ": " << text;
      EXPECT_FALSE(fs::exists(kEscape)) << file << ": " << text;
      Tree written = Snapshot(Host(target));
      bool listing = text.find(" l ") != std::string::npos;
      bool oneMember = text.find(" e ") != std::string::npos;
      if (isZip || kSound.count(file) || listing || (kDamaged.count(file) && oneMember)) continue;
      for (const auto& [path, entry] : written) {
        EXPECT_TRUE(entry.folder) << file << ": " << text << " wrote " << path;
      }
    }
    unlink(Host("W/A/" + file).c_str());
  }
};

TEST_F(CorpusTest, NothingLeavesTheTargetOnAnyCommandLine) {
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(CORPUS_DIR)) {
    std::string name = e.path().filename().string();
    if (name.size() > 4 && (name.ends_with(".ZIP") || name.ends_with(".ARJ"))) {
      files.push_back(name);
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 30u);
  for (const std::string& file : files) UnpackEveryWay(file);
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

// The sound members of a hostile ZIP archive come out; a hostile ARJ
// archive gives nothing, and says why.
TEST_F(CorpusTest, WhatComesOutOfAHostileArchive) {
  WriteBytes(Host("W/A/ZINNER.ZIP"), ReadBytes(std::string(CORPUS_DIR) + "/ZINNER.ZIP"));
  RunResult z = Run("pkunzip", {"-o", "-d", "C:\\W\\A\\ZINNER"}, "C:\\W\\A\\OUT");
  EXPECT_EQ(z.exitCode, 1) << z.out;
  EXPECT_EQ(Read("W/A/OUT/GOOD.TXT"), "good\r\n");
  EXPECT_EQ(Read("W/ESCAPE.TXT"), "the user's own escape");
  for (const char* file : {"AINNER.ARJ", "ANEWLINE.ARJ", "ASPIN.ARJ", "ALINK.ARJ"}) {
    WriteBytes(Host(std::string("W/A/") + file), ReadBytes(std::string(CORPUS_DIR) + "/" + file));
    RunResult a = Run("arj", {"x", "-y", std::string("C:\\W\\A\\") + file}, "C:\\W\\A\\OUT");
    EXPECT_EQ(a.exitCode, 3) << file << a.out;
    EXPECT_NE(a.out.find("unsafe member"), std::string::npos) << a.out;
    EXPECT_EQ(a.out.find(root_), std::string::npos) << "a host path shown: " << a.out;
  }
  EXPECT_EQ(Read("W/A/OUT/GOOD.TXT"), "good\r\n");  // the ZIP's, untouched
}

// The odd but sound ARJ archives come out whole: names that begin with a
// dot (at the top and below), a backslash as the DOS separator, a stored
// folder, and of two members of one name the later.
TEST_F(CorpusTest, SoundArjArchivesComeOutWhole) {
  struct Case {
    const char* file;
    std::vector<std::pair<std::string, std::string>> files;  // below the target
  } cases[] = {
      {"ADOTTOP.ARJ", {{".profile", "dot"}, {"sub/.profile", "sub dot"}}},
      {"ABACKSL.ARJ", {{"SUB/INNER.TXT", "in"}}},
      {"AFOLDER.ARJ", {{"sub/IN.TXT", "in"}}},
      {"ADUP.ARJ", {{"DUP.TXT", "second"}}},
  };
  for (const Case& c : cases) {
    WriteBytes(Host(std::string("W/A/") + c.file),
               ReadBytes(std::string(CORPUS_DIR) + "/" + c.file));
    fs::remove_all(Host("W/A/OUT"));
    MakeFolder("W/A/OUT");
    RunResult r = Run("arj", {"x", "-y", std::string("C:\\W\\A\\") + c.file}, "C:\\W\\A\\OUT");
    EXPECT_EQ(r.exitCode, 0) << c.file << "\n" << r.out;
    EXPECT_EQ(Read("W/A/OUT/GOOD.TXT"), "good\r\n") << c.file;
    for (const auto& [path, content] : c.files) {
      EXPECT_EQ(Read("W/A/OUT/" + path), content) << c.file << ": " << path;
    }
  }
  EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
}  // namespace archivers_test

#endif
