// Menu editing on the largest menu file: twelve groups of 56 entries (2,700
// lines). The change of one entry in memory, the look for a title in a full
// group, and a whole edit on disk as the user waits for it: read, write
// "$$$$.$$$", the command interpreter's delete and rename, read back (goal:
// well under 100 ms, so that a saved form closes at once).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/menu/menu_file/find_in_group.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/dos_sandbox.h"

namespace {

menu::MenuEntry Entry(int g, int k) {
  menu::MenuEntry e;
  e.title = "Entry " + std::to_string(g) + "-" + std::to_string(k);
  e.displayTitle = menu::DisplayTitle(e.title);
  e.directory = " C:\\PROGRAMS\\GROUP" + std::to_string(g);
  e.command = " RUNZIP P" + std::to_string(k) + " PROGRAM.EXE /FAST";
  e.description = " a description of some forty characters..";
  return e;
}

std::vector<std::string> FullMenu() {
  std::vector<std::string> lines;
  for (int g = 1; g <= menu::kGroups; ++g) {
    lines.push_back(menu::GroupTag(g) + " Group " + std::to_string(g));
    for (int k = 1; k <= menu::kMaxEntries; ++k) {
      menu::MenuEntry e = Entry(g, k);
      lines.insert(lines.end(), {e.title, e.directory, e.command, e.description});
    }
  }
  return lines;
}

void BM_RewriteLinesOfTheLastGroup(benchmark::State& state) {
  std::vector<std::string> lines = FullMenu();
  menu::MenuEntry edited = Entry(12, 56);
  edited.command = " RUNZIP P56 OTHER.EXE";
  for (auto _ : state) {
    bool found = false;
    auto out = menu::RewriteLines(lines, menu::kCmdEdit, 12, "", "Entry 12-56", edited, found);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RewriteLinesOfTheLastGroup);

void BM_SearchAFullGroup(benchmark::State& state) {
  std::vector<std::string> lines = FullMenu();
  for (auto _ : state) {
    auto found = menu::SearchGroupLines(lines, "[L]", "ENTRY 12-99");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SearchAFullGroup);

void BM_EditOnDisk(benchmark::State& state) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU", menu::JoinTextLines(FullMenu()));
  menu::shell = menu::ShellState{};
  menu::shell.startDir = "C:\\TAMBRIL";
  menu::shell.groupNo = 12;
  menu::LoadGroup();
  int i = 0;
  std::string title = "Entry 12-56";
  for (auto _ : state) {
    menu::MenuEntry e = Entry(12, 56);
    e.title = "Entry 12-56 " + std::to_string(i++ % 2);
    if (menu::RewriteMenu(menu::kCmdEdit, title, e) != menu::RewriteResult::kDone) {
      state.SkipWithError("the edit was not written");
      break;
    }
    title = e.title;
  }
}
BENCHMARK(BM_EditOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
