// DOS directory searches and name lookups over a folder of 10,000 files, as
// the file manager, the file search and the tree walks meet them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/dos/attributes.h"
#include "host/dos/drive/drives.h"
#include "host/dos/names.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "host/machine.h"
#include "tui/walk.h"

namespace {

constexpr int kFiles = 10000;

// A drive C: holding BIG\ with 10,000 files: half short names, half long
// ones that need aliases.
class BigFolder {
 public:
  BigFolder() {
    char name[] = "/tmp/tambril-bench-XXXXXX";
    root_ = mkdtemp(name);
    std::string big = root_ + "/BIG";
    mkdir(big.c_str(), 0755);
    for (int i = 0; i < kFiles; ++i) {
      std::string file = i % 2 ? "F" + std::to_string(i) + ".DAT"
                               : "Long file name number " + std::to_string(i) + ".data";
      std::ofstream(big + "/" + file) << i;
    }
    setenv("TAMBRIL_DRIVES", ("C=" + root_).c_str(), 1);
    host::ResetMachineForTest();
    dos::ReloadDrives();
  }
  // Gives the folder a new modification time, as a change would.
  void Touch() {
    struct timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    utimensat(AT_FDCWD, (root_ + "/BIG").c_str(), now, 0);
  }
  ~BigFolder() {
    nftw(
        root_.c_str(),
        [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }

 private:
  std::string root_;
};

BigFolder& Folder() {
  static BigFolder folder;
  return folder;
}

void BM_SearchAllFiles(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    dos::SearchRec rec;
    int count = 0;
    for (int e = dos::FindFirst("C:\\BIG\\*.*", 0x27, rec); e == 0; e = dos::FindNext(rec)) ++count;
    if (count != kFiles) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_SearchAllFiles)->Unit(benchmark::kMillisecond);

void BM_SearchOnePattern(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    dos::SearchRec rec;
    benchmark::DoNotOptimize(dos::FindFirst("C:\\BIG\\F9999.DAT", 0x27, rec));
  }
}
BENCHMARK(BM_SearchOnePattern)->Unit(benchmark::kMillisecond);

void BM_ResolveAlias(benchmark::State& state) {
  Folder();
  std::string alias = "C:\\BIG\\" + dos::ShortAlias("Long file name number 5000.data", 1);
  for (auto _ : state) {
    std::string host;
    benchmark::DoNotOptimize(dos::ResolvePath(alias, host, true));
  }
}
BENCHMARK(BM_ResolveAlias)->Unit(benchmark::kMicrosecond);

// The first lookup in the folder (another program changed it since the last
// one): a name that is its own 8.3 name is tried directly; an alias needs the
// whole folder read and named.
void ResolveInAChangedFolder(benchmark::State& state, const std::string& name) {
  BigFolder& folder = Folder();
  std::string path = "C:\\BIG\\" + name;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Touch();
    state.ResumeTiming();
    std::string host;
    if (dos::ResolvePath(path, host, true) != 0) state.SkipWithError("not found");
  }
}

void BM_ExactNameInAChangedFolder(benchmark::State& state) {
  ResolveInAChangedFolder(state, "F9999.DAT");
}
BENCHMARK(BM_ExactNameInAChangedFolder)->Unit(benchmark::kMicrosecond);

void BM_AliasInAChangedFolder(benchmark::State& state) {
  ResolveInAChangedFolder(state, dos::ShortAlias("Long file name number 5000.data", 1));
}
BENCHMARK(BM_AliasInAChangedFolder)->Unit(benchmark::kMicrosecond);

void BM_WalkAndGetAttributes(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    int count = 0;
    tui::WalkDir("C:\\BIG\\*.*", 0x27, [&count](const dos::SearchRec& e, const std::string& dir) {
      uint8_t attr;
      count += dos::GetAttr(dir + e.name, attr) == 0;
    });
    if (count != kFiles) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_WalkAndGetAttributes)->Unit(benchmark::kMillisecond);

}  // namespace
