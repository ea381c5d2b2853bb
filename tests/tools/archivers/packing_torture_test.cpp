// Packing under stress: updates of one archive from several trees at the
// same time, and kills (SIGKILL) at random moments. Every file is either
// still on disk or in the archive that stands at the end, byte for byte,
// and the next run leaves no temporary file behind. TAMBRIL_TORTURE_RUNS
// sets the number of rounds (a few by default; 100 for the long run).
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "tests/tools/archivers/archiver_fixture.h"

namespace archivers_test {
namespace {

namespace fs = std::filesystem;

using Contents = std::map<std::string, std::string>;  // stored name -> data

int Rounds(int quick) {
  const char* set = std::getenv("TAMBRIL_TORTURE_RUNS");
  return set && std::atoi(set) > 0 ? std::atoi(set) : quick;
}

class PackingTorture : public ArchiverTest {
 protected:
  // A tree of its own for packer k: names no other tree has, sizes from a
  // few bytes to some hundred kilobytes.
  Contents MakeTree(const std::string& folder, int k, int files) {
    std::mt19937 rng(static_cast<unsigned>(k * 7919 + files));
    Contents made;
    for (int i = 0; i < files; ++i) {
      std::string stored = (i % 3 == 0 ? "SUB" + std::to_string(k) + "/" : std::string()) + "F" +
                           std::to_string(k) + "_" + std::to_string(i) + ".DAT";
      std::string data(rng() % (i % 5 == 0 ? 300000 : 3000) + 1, '\0');
      for (char& c : data) c = static_cast<char>('a' + rng() % 4);
      Write(folder + "/" + stored, data);
      made[stored] = data;
    }
    return made;
  }

  Contents ZipContents(const std::string& relative) {
    Contents out;
    int error = 0;
    zip_t* za = zip_open(Host(relative).c_str(), ZIP_RDONLY, &error);
    if (!za) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
      zip_stat_t st;
      zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
      std::string data(st.size, '\0');
      zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
      if (f && zip_fread(f, data.data(), data.size()) == static_cast<zip_int64_t>(data.size())) {
        out[st.name] = data;
      }
      if (f) zip_fclose(f);
    }
    zip_discard(za);
    return out;
  }

  Contents ArjContents(const std::string& relative) {
    Contents out;
    fs::remove_all(Host("CHECK"));
    MakeFolder("CHECK");
    if (!Exists(relative)) return out;
    Run("/usr/bin/arj", {"x", "-y", "--", Host(relative), Host("CHECK") + "/"});
    for (const auto& [path, entry] : Snapshot(Host("CHECK"))) {
      if (!entry.folder) out[path] = entry.content;
    }
    return out;
  }

  // Every file of a tree is on disk or in the archive, unchanged.
  void ExpectNoneLost(const Contents& tree, const std::string& folder, const Contents& archive,
                      const std::string& when) {
    for (const auto& [stored, data] : tree) {
      std::string onDisk = folder + "/" + stored;
      if (Exists(onDisk)) {
        EXPECT_EQ(Read(onDisk), data) << when << ": " << stored << " changed on disk";
      } else {
        auto found = archive.find(stored);
        EXPECT_TRUE(found != archive.end() && found->second == data)
            << when << ": " << stored << " is lost";
      }
    }
  }

  // n packers at once, each moving its own tree into C:\SHARED.
  void PackTogether(bool arj, int n) {
    for (int round = 0; round < Rounds(2); ++round) {
      fs::remove(Host("SHARED.ZIP"));
      fs::remove(Host("SHARED.ARJ"));
      std::vector<Contents> trees;
      for (int k = 0; k < n; ++k) trees.push_back(MakeTree("T" + std::to_string(k), k, 12));
      RunLimits own;
      own.ownSession = true;
      std::vector<Started> running;
      for (int k = 0; k < n; ++k) {
        std::string tree = "C:\\T" + std::to_string(k);
        running.push_back(
            arj ? Start("arj", {"m", "-a1", "-u", "-r", "-m4", "C:\\SHARED"}, tree, own)
                : Start("pkzip", {"-es", "-u", "-m", "-rp", "C:\\SHARED", tree + "\\*.*"}, "C:\\",
                        own));
      }
      for (Started& s : running) {
        RunResult r = Finish(s);
        EXPECT_EQ(r.exitCode, 0) << r.out;
      }
      Contents archive = arj ? ArjContents("SHARED.ARJ") : ZipContents("SHARED.ZIP");
      for (int k = 0; k < n; ++k) {
        std::string when = "round " + std::to_string(round) + ", tree " + std::to_string(k);
        ExpectNoneLost(trees[k], "T" + std::to_string(k), archive, when);
        fs::remove_all(Host("T" + std::to_string(k)));
      }
      EXPECT_TRUE(Leftovers().empty());
      if (HasFailure()) return;
    }
  }

  // Packing killed at a random moment, then run again.
  void KillAndRunAgain(bool arj) {
    std::mt19937 rng(2024);
    std::vector<std::string> line =
        arj ? std::vector<std::string>{"m", "-a1", "-u", "-r", "-m4", "C:\\GAMES\\GOLF"}
            : std::vector<std::string>{"-es", "-u", "-m", "-rp", "GOLF", "C:\\GAMES\\GOLF\\*.*"};
    std::string folder = arj ? "C:\\GAMES\\GOLF" : "C:\\GAMES";
    std::string archivePath = arj ? "GAMES/GOLF.ARJ" : "GAMES/GOLF.ZIP";
    for (int round = 0; round < Rounds(8); ++round) {
      fs::remove(Host(archivePath));
      Contents tree = MakeTree("GAMES/GOLF", round % 5, 30);
      RunLimits limits;
      limits.killAfterMs = static_cast<int>(rng() % 120);
      limits.killSignal = SIGKILL;
      Started killed = Start(arj ? "arj" : "pkzip", line, folder, limits);
      Finish(killed);
      std::string when = "round " + std::to_string(round) + ", killed after " +
                         std::to_string(limits.killAfterMs) + " ms";
      Contents archive = arj ? ArjContents(archivePath) : ZipContents(archivePath);
      ExpectNoneLost(tree, "GAMES/GOLF", archive, when);
      bool allPacked = true;
      for (const auto& [stored, data] : tree)
        allPacked = allPacked && !Exists("GAMES/GOLF/" + stored);
      RunResult again = Run(arj ? "arj" : "pkzip", line, folder);
      // A run killed after its work leaves the next one nothing to pack.
      int nothingToPack = arj ? 1 : 11;
      EXPECT_TRUE(again.exitCode == 0 || (allPacked && again.exitCode == nothingToPack))
          << when << "\n"
          << again.out;
      archive = arj ? ArjContents(archivePath) : ZipContents(archivePath);
      ExpectNoneLost(tree, "GAMES/GOLF", archive, when + ", then run again");
      fs::remove_all(Host("CHECK"));
      EXPECT_TRUE(Leftovers().empty()) << when << ": " << Leftovers().front();
      fs::remove_all(Host("GAMES/GOLF"));
      if (HasFailure()) return;
    }
  }
};

// Unpacking over existing files killed at a random moment: each file is its
// old self or its new self, and the next run leaves no temporary file.
TEST_F(PackingTorture, KilledUnpackingLeavesOldOrNewFiles) {
  Contents tree = MakeTree("SRC", 1, 30);
  ASSERT_EQ(Run("pkzip", {"-rp", "C:\\NEW", "C:\\SRC\\*.*"}).exitCode, 0);
  std::mt19937 rng(77);
  for (int round = 0; round < Rounds(6); ++round) {
    fs::remove_all(Host("OUT"));
    for (const auto& [stored, data] : tree) Write("OUT/" + stored, "old " + stored);
    RunLimits limits;
    limits.killAfterMs = static_cast<int>(rng() % 60);
    limits.killSignal = SIGKILL;
    Started killed = Start("pkunzip", {"-o", "-d", "C:\\NEW", "C:\\OUT"}, "C:\\", limits);
    Finish(killed);
    for (const auto& [stored, data] : tree) {
      std::string now = Read("OUT/" + stored);
      EXPECT_TRUE(now == data || now == "old " + stored) << stored;
    }
    RunResult again = Run("pkunzip", {"-o", "-d", "C:\\NEW", "C:\\OUT"});
    EXPECT_EQ(again.exitCode, 0) << again.out;
    for (const auto& [stored, data] : tree) EXPECT_EQ(Read("OUT/" + stored), data) << stored;
    EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
    if (HasFailure()) return;
  }
}

TEST_F(PackingTorture, TwoZipUpdatesAtOnceLoseNothing) { PackTogether(false, 2); }
TEST_F(PackingTorture, EightZipUpdatesAtOnceLoseNothing) { PackTogether(false, 8); }
TEST_F(PackingTorture, TwoArjUpdatesAtOnceLoseNothing) { PackTogether(true, 2); }
TEST_F(PackingTorture, EightArjUpdatesAtOnceLoseNothing) { PackTogether(true, 8); }
TEST_F(PackingTorture, KilledZipPackingLosesNothingAndLeavesNothing) { KillAndRunAgain(false); }
TEST_F(PackingTorture, KilledArjPackingLosesNothingAndLeavesNothing) { KillAndRunAgain(true); }

}  // namespace
}  // namespace archivers_test
