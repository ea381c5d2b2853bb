// Files listed by their aliases in a folder of 10,000 look-alike long names
// (by DIR in one run of the interpreter), deleted one by one by a batch file
// of DEL lines in another run, in any order: each DEL removes exactly the
// file that bore the alias when it was listed (the folder is named afresh
// after each), and every other file keeps its alias. TAMBRIL_TORTURE_RUNS set
// deletes every file (the long run); by default the files that share an
// alias and a few dozen others go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "host/dos/names.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

using AliasDeletionTest = CommandTest;

std::map<std::string, std::string> AliasesOf(const std::string& folder) {
  std::vector<dos::NameEntry> names;
  EXPECT_EQ(dos::FolderNames(folder, names), 0);
  std::map<std::string, std::string> out;
  for (const dos::NameEntry& e : names) out[e.hostName] = e.dosName;
  return out;
}

TEST_F(AliasDeletionTest, DeletingListedAliasesRemovesExactlyThoseFiles) {
  MakeFolder("c/PICS");
  std::vector<std::string> hostNames;
  for (int i = 0; i < 10000; ++i) {
    hostNames.push_back("Really long name " + std::to_string(i) + ".txt");
    std::ofstream(Host("c/PICS/" + hostNames.back())) << hostNames.back();
  }
  // Listed by DIR in one run, named here in another: the same aliases.
  std::string listing = Cmd("dir /b C:\\PICS").out;
  std::map<std::string, std::string> listed = AliasesOf(Host("c/PICS"));
  std::map<std::string, int> sharing;
  for (const auto& [host, alias] : listed) {
    EXPECT_NE(listing.find(alias + "\r\n"), std::string::npos) << alias;
    ++sharing[dos::ShortAlias(host, 1)];
  }
  std::vector<std::string> victims;
  std::mt19937 rng(1996);
  bool all = std::getenv("TAMBRIL_TORTURE_RUNS") != nullptr;
  for (const std::string& host : hostNames) {
    if (all || sharing[dos::ShortAlias(host, 1)] > 1 || rng() % 250 == 0) victims.push_back(host);
  }
  std::shuffle(victims.begin(), victims.end(), rng);
  ASSERT_GT(victims.size(), 40u);
  // Half of them by a batch file; a wrong DEL would leave a victim (and
  // say "File not found") or take a file that was not named.
  std::set<std::string> gone;
  std::string batch;
  for (size_t k = 0; k < victims.size() / 2; ++k) {
    batch += "del C:\\PICS\\" + listed[victims[k]] + "\r\n";
    gone.insert(victims[k]);
  }
  Write("c/KILL.BAT", "@echo off\r\n" + batch);
  EXPECT_EQ(Cmd("C:\\KILL.BAT").out, "");
  // The other half each by a run of its own.
  for (size_t k = victims.size() / 2; k < victims.size() && k < victims.size() / 2 + 6; ++k) {
    EXPECT_EQ(Cmd("del C:\\PICS\\" + listed[victims[k]]).out, "") << victims[k];
    gone.insert(victims[k]);
  }
  batch.clear();
  for (size_t k = victims.size() / 2 + 6; k < victims.size(); ++k) {
    batch += "del C:\\PICS\\" + listed[victims[k]] + "\r\n";
    gone.insert(victims[k]);
  }
  Write("c/KILL.BAT", "@echo off\r\n" + batch);
  EXPECT_EQ(Cmd("C:\\KILL.BAT").out, "");
  for (const std::string& host : hostNames) {
    EXPECT_EQ(Exists("c/PICS/" + host), !gone.count(host)) << host << " as " << listed[host];
    if (HasFailure()) break;
  }
  for (const auto& [host, alias] : AliasesOf(Host("c/PICS"))) {
    EXPECT_EQ(alias, listed[host]) << host << " changed its alias";
  }
}

}  // namespace
}  // namespace command_test
