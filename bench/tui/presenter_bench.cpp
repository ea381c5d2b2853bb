// What the presenter sends to the terminal: bytes for a full repaint of a
// busy screen (goal: at most 4,784 bytes), for recolouring two 18-cell
// fields (goal: at most 120 bytes, in 24-bit colour too), and the time a frame takes to make; the same
// with 24-bit colour (a terminal without a palette to set) and for a repaint
// centred in a 120 x 40 terminal.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/terminal/presenter.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace {

using host::Cell;

// A screen as the menu shows it: desktop pattern, title and command rows,
// a group box with entries and a shadowed window.
std::vector<Cell> BusyScreen() {
  std::vector<Cell> text(host::kScreenCells, Cell{' ', 7});
  auto put = [&](int col, int row, const std::string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size() && col + i <= 80; ++i)
      text[(row - 1) * 80 + col - 1 + i] = {static_cast<uint8_t>(s[i]), attr};
  };
  for (int row = 2; row <= 24; ++row) put(1, row, std::string(80, '\xB0'), 0x17);
  put(1, 1, "12:00:00pm  Tue 12/31/96        T A M B R I L   Menu System              ", 0x70);
  put(1, 25, " F1 Help  F2 Edit  F3 Quit  F4 Directory  F5 Utilities  F10 Menu  Alt-O Output ",
      0x30);
  put(3, 3, "\xC9" + std::string(34, '\xCD') + "\xBB", 0x1F);
  for (int row = 4; row <= 20; ++row) {
    put(3, row, "\xBA", 0x1F);
    put(4, row, " A  Group number " + std::to_string(row) + std::string(14, ' '),
        row == 6 ? 0x70 : 0x1E);
    put(38, row, "\xBA", 0x1F);
  }
  put(3, 21, "\xC8" + std::string(34, '\xCD') + "\xBC", 0x1F);
  for (int row = 5; row <= 15; ++row)
    put(44, row, "  Entry " + std::to_string(row) + " of the group       ", 0x4F);
  return text;
}

host::TerminalOutput trueColour = [] {
  host::TerminalOutput o;
  o.colours = host::ColourDepth::kTrue;
  return o;
}();

host::FrameInput Frame(const std::vector<Cell>& text,
                       const host::TerminalOutput* output = nullptr) {
  host::FrameInput f{};
  f.output = output;
  f.text = text.data();
  f.rows = 25;
  f.termCols = 80;
  f.termRows = 25;
  f.pointerCol = f.pointerRow = -1;
  f.cursorHidden = true;
  return f;
}

void FullRepaint(benchmark::State& state, const host::TerminalOutput* output, int cols, int rows) {
  std::vector<Cell> text = BusyScreen();
  std::vector<Cell> shown(host::kScreenCells);
  size_t bytes = 0;
  for (auto _ : state) {
    host::TerminalShown on(shown.data());
    host::FrameInput f = Frame(text, output);
    f.termCols = cols;
    f.termRows = rows;
    std::string out = host::RenderFrame(f, on);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_FullRepaint(benchmark::State& state) { FullRepaint(state, nullptr, 80, 25); }
BENCHMARK(BM_FullRepaint);
void BM_FullRepaintTrueColour(benchmark::State& state) { FullRepaint(state, &trueColour, 80, 25); }
BENCHMARK(BM_FullRepaintTrueColour);
void BM_FullRepaintCentred(benchmark::State& state) { FullRepaint(state, nullptr, 120, 40); }
BENCHMARK(BM_FullRepaintCentred);

void RecolourTwoFields(benchmark::State& state, const host::TerminalOutput* output) {
  std::vector<Cell> text = BusyScreen();
  std::vector<Cell> shown(host::kScreenCells);
  host::TerminalShown on(shown.data());
  host::RenderFrame(Frame(text, output), on);
  size_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    // The selection bar moves: one 18-cell field loses its colour, the next
    // gains it.
    flip = !flip;
    for (int i = 0; i < 18; ++i) {
      text[5 * 80 + 4 + i].attr = flip ? 0x1E : 0x70;
      text[6 * 80 + 4 + i].attr = flip ? 0x70 : 0x1E;
    }
    std::string out = host::RenderFrame(Frame(text, output), on);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RecolourTwoFields(benchmark::State& state) { RecolourTwoFields(state, nullptr); }
BENCHMARK(BM_RecolourTwoFields);
void BM_RecolourTwoFieldsTrueColour(benchmark::State& state) {
  RecolourTwoFields(state, &trueColour);
}
BENCHMARK(BM_RecolourTwoFieldsTrueColour);

void BM_UnchangedFrame(benchmark::State& state) {
  std::vector<Cell> text = BusyScreen();
  std::vector<Cell> shown(host::kScreenCells);
  host::TerminalShown on(shown.data());
  host::RenderFrame(Frame(text), on);
  for (auto _ : state) benchmark::DoNotOptimize(host::RenderFrame(Frame(text), on));
}
BENCHMARK(BM_UnchangedFrame);

}  // namespace
