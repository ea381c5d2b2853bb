#include "host/dos/names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "host/program.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

TEST(ShortNameTest, ValidShortNames) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"README.TXT", true},   {"readme.txt", true}, {"A", true},          {"$$$$.$$$", true},
      {"ABCDEFGH.IJK", true}, {"{A}~1.(_)", true},  {"ABCDEFGHI", false}, {"A.ABCD", false},
      {"A.B.C", false},       {".bashrc", false},   {"FOO.", false},      {"my file", false},
      {"a+b", false},         {"", false},          {"NUL", false},       {"con.txt", false},
      {"LPT1", false},        {"Ünï.txt", false},   {"a;b", false},       {"x\"y", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::IsValidShortName(c.name), c.valid) << c.name;
}

// Aliases depend only on the host name: these values hold in every process
// and every run, so a menu entry or a remembered path keeps working.
TEST(ShortNameTest, AliasesAreFixedValues) {
  struct Case {
    const char* host;
    const char* alias;
  } cases[] = {
      {"My Documents", "MY1Q30~1"},      {"readme.txt", "REHGBL~1.TXT"},
      {"archive.tar.gz", "AR7YBI~1.GZ"}, {".bashrc", "BAWUMS~1"},
      {"a;b $x.txt", "ABPLC2~1.TXT"},    {"verylongfilename.html", "VE5H54~1.HTM"},
      {"con.txt", "COLEQL~1.TXT"},       {"x", "XRJKM7~1"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::ShortAlias(c.host, 1), c.alias) << c.host;
  EXPECT_EQ(dos::ShortAlias("My Documents", 2), "MY1Q30~2");
  EXPECT_EQ(dos::ShortAlias("My Documents", 12), "MY1Q3~12");
}

TEST(ShortNameTest, CutToShortName) {
  struct Case {
    const char* typed;
    const char* cut;
  } cases[] = {
      {"readme.txt", "README.TXT"},
      {"LongerName.Text", "LONGERNA.TEX"},
      {"FOO.", "FOO"},
      {"*.TXT", ""},
      {"A?", ""},
      {"A.B.C", ""},
      {"my file", ""},
      {".X", ""},
      {"$$$$.$$$", "$$$$.$$$"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::CutToShortName(c.typed), c.cut) << c.typed;
}

class FolderNamesTest : public DosTest {};

std::map<std::string, std::string> NamesOf(const std::string& folder) {
  std::vector<dos::NameEntry> names;
  EXPECT_EQ(dos::FolderNames(folder, names), 0);
  std::map<std::string, std::string> out;
  for (const auto& e : names) out[e.hostName] = e.dosName;
  return out;
}

TEST_F(FolderNamesTest, KeptNamesAliasesAndCaseTwins) {
  for (const char* n : {"README.TXT", "notes.txt", "Makefile", "makefile", "My Documents", "GO"}) {
    WriteC(n, "x");
  }
  auto names = NamesOf(C(""));
  EXPECT_EQ(names["README.TXT"], "README.TXT");
  EXPECT_EQ(names["notes.txt"], "NOTES.TXT");
  EXPECT_EQ(names["GO"], "GO");
  EXPECT_EQ(names["My Documents"], dos::ShortAlias("My Documents", 1));
  // Twins that differ only in case both get aliases, distinct from each other.
  EXPECT_EQ(names["Makefile"], dos::ShortAlias("Makefile", 1));
  EXPECT_EQ(names["makefile"], dos::ShortAlias("makefile", 1));
  EXPECT_NE(names["Makefile"], names["makefile"]);
}

TEST_F(FolderNamesTest, AliasEqualToAKeptNameTakesTheNextNumber) {
  std::string alias = dos::ShortAlias("My Documents", 1);
  WriteC("My Documents", "long");
  WriteC(alias, "short");  // a host file that is a valid 8.3 name equal to the alias
  auto names = NamesOf(C(""));
  EXPECT_EQ(names[alias], alias);
  EXPECT_EQ(names["My Documents"], dos::ShortAlias("My Documents", 2));
}

TEST_F(FolderNamesTest, StrangeHostNamesAreJustFiles) {
  const char* hostNames[] = {"with blank.txt", "it's \"quoted\".txt", "semi;colon.txt",
                             "$HOME.txt",      "$(rm -rf x).txt",     "back\\slash"};
  for (const char* n : hostNames) WriteC(n, n);
  for (const char* n : hostNames) {
    std::string dosName = dos::DosNameOf(C(""), n);
    ASSERT_FALSE(dosName.empty()) << n;
    EXPECT_TRUE(dos::IsValidShortName(dosName) || dosName.find('~') != std::string::npos);
    std::string hostPath;
    ASSERT_EQ(dos::ResolvePath("C:\\" + dosName, hostPath, true), 0) << n;
    EXPECT_EQ(ReadHost(hostPath), n);
  }
}

// Exact names are tried directly in a folder not read yet, and the folder is
// read once it has been looked up often without a change: the answers are
// the same before and after, and a change is seen at once.
TEST_F(FolderNamesTest, ExactNamesLookedUpOftenFindTheSameFiles) {
  for (const char* n : {"README.TXT", "notes.txt", "My Documents"}) WriteC(n, n);
  std::string alias = dos::ShortAlias("My Documents", 1);
  for (int round = 0; round < 40; ++round) {
    EXPECT_EQ(dos::FindHostName(C(""), "README.TXT"), "README.TXT") << round;
    EXPECT_EQ(dos::FindHostName(C(""), "readme.txt"), "README.TXT") << round;
    EXPECT_EQ(dos::FindHostName(C(""), "NOTES.TXT"), "notes.txt") << round;
    EXPECT_EQ(dos::DosNameOf(C(""), "notes.txt"), "NOTES.TXT") << round;
  }
  EXPECT_EQ(dos::FindHostName(C(""), "GONE.TXT"), "");
  EXPECT_EQ(dos::FindHostName(C(""), alias), "My Documents");
  WriteC("new.txt", "new");
  EXPECT_EQ(dos::FindHostName(C(""), "NEW.TXT"), "new.txt");
  ASSERT_EQ(dos::Delete("C:\\NOTES.TXT"), 0);
  EXPECT_EQ(dos::FindHostName(C(""), "NOTES.TXT"), "");
  EXPECT_EQ(dos::FindHostName(C(""), "README.TXT"), "README.TXT");
}

// Three names that share an alias get ~1, ~2 and ~3 in the order they were
// made; each keeps its alias when another goes, and a gone file's alias is
// not handed to a newcomer in the same session.
TEST_F(FolderNamesTest, AnAliasStaysWithItsFile) {
  // The first four names of the pattern "Really long name N.txt" to share one.
  const std::string four[] = {"Really long name 66688.txt", "Really long name 120373.txt",
                              "Really long name 143222.txt", "Really long name 162186.txt"};
  std::string body = "REF8XO";
  for (const std::string& name : four) ASSERT_EQ(dos::ShortAlias(name, 1), body + "~1.TXT");
  for (size_t i = 0; i < 3; ++i) {
    WriteC(four[i], four[i]);
    // Made one after the other: apart by more than the file system's clock step.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  auto names = NamesOf(C(""));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(names[four[i]], body + "~" + std::to_string(i + 1) + ".TXT") << four[i];
  }
  ASSERT_EQ(dos::Delete("C:\\" + names[four[0]]), 0);
  ASSERT_EQ(dos::Delete("C:\\" + names[four[1]]), 0);
  EXPECT_FALSE(HostExists(C(four[0])));
  EXPECT_FALSE(HostExists(C(four[1])));
  EXPECT_EQ(ReadHost(C(four[2])), four[2]);
  EXPECT_EQ(NamesOf(C(""))[four[2]], names[four[2]]);
  WriteC(four[3], "a newcomer");
  std::string newcomer = NamesOf(C(""))[four[3]];
  EXPECT_EQ(newcomer, body + "~4.TXT");
  EXPECT_EQ(NamesOf(C(""))[four[2]], names[four[2]]);
  // A twin that differs only in case goes: the other keeps its alias.
  WriteC("Makefile", "upper");
  WriteC("makefile", "lower");
  std::string twin = NamesOf(C(""))["makefile"];
  ASSERT_EQ(dos::Delete("C:\\" + NamesOf(C(""))["Makefile"]), 0);
  EXPECT_EQ(NamesOf(C(""))["makefile"], twin);
  std::string host;
  ASSERT_EQ(dos::ResolvePath("C:\\" + twin, host, true), 0);
  EXPECT_EQ(ReadHost(host), "lower");
}

// Run in a child process by the test below: prints "host\tdos" lines of the
// folder TAMBRIL_PROBE_FOLDER into TAMBRIL_PROBE_OUT.
TEST(NamesProbe, DISABLED_PrintFolderNames) {
  const char* folder = std::getenv("TAMBRIL_PROBE_FOLDER");
  const char* out = std::getenv("TAMBRIL_PROBE_OUT");
  if (!folder || !out) GTEST_SKIP();
  std::vector<dos::NameEntry> names;
  ASSERT_EQ(dos::FolderNames(folder, names), 0);
  std::ofstream file(out);
  for (const auto& e : names) file << e.hostName << '\t' << e.dosName << '\n';
}

TEST_F(FolderNamesTest, AliasesAreTheSameInOtherProcesses) {
  for (const char* n : {"My Documents", "Program Files", "a.tar.gz", "ReadMe.md", "README.MD",
                        ".profile", "x y z"}) {
    WriteC(n, "x");
  }
  setenv("TAMBRIL_PROBE_FOLDER", C("").c_str(), 1);
  std::string listings[2];
  for (int run = 0; run < 2; ++run) {
    std::string out = Host("probe" + std::to_string(run));
    setenv("TAMBRIL_PROBE_OUT", out.c_str(), 1);
    int exitCode = -1;
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    ASSERT_EQ(host::RunProgram(self,
                               {"--gtest_filter=NamesProbe.DISABLED_PrintFolderNames",
                                "--gtest_also_run_disabled_tests", "--gtest_brief=1"},
                               host::ScreenUse::kSharedScreen, exitCode),
              0);
    ASSERT_EQ(exitCode, 0);
    listings[run] = ReadHost(out);
  }
  unsetenv("TAMBRIL_PROBE_FOLDER");
  unsetenv("TAMBRIL_PROBE_OUT");
  std::string here;
  std::vector<dos::NameEntry> names;
  ASSERT_EQ(dos::FolderNames(C(""), names), 0);
  for (const auto& e : names) here += e.hostName + '\t' + e.dosName + '\n';
  EXPECT_EQ(listings[0], here);
  EXPECT_EQ(listings[1], here);
}

}  // namespace
