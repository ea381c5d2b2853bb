// What the clock saver costs: bytes sent to the terminal per tick, in half
// blocks and in sixel images at a few terminal sizes, and the processor time
// a tick takes (drawing and making the frame), which at 18.2 ticks a second
// gives the share of one core (goal: at most 2%). The saver runs headless on
// a fixed clock through a whole descent and ascent with their shapes.
#include <benchmark/benchmark.h>

#include <memory>

#include "saver/graphics/screen/half_blocks.h"
#include "saver/graphics/screen/sixel.h"
#include "tests/saver/saver_run.h"

namespace {

constexpr uint32_t kTicks = 950;  // down, the turn, up and the restart
// The ticks of a day over its 86,400 seconds, about 18.2065.
constexpr double kTicksPerSecond = 1573040.0 / 86400.0;

// Lets one measuring loop serve each output format. Frame returns the size of the rendered frame
// in bytes; nothing is sent to a terminal.
struct Output {
  virtual ~Output() = default;
  virtual size_t Frame(const graphics::Framebuffer& screen, const graphics::ChangeMap& changes,
                       bool all) = 0;
};

struct HalfBlocks : Output {
  graphics::HalfBlockOutput out{80, 25};
  size_t Frame(const graphics::Framebuffer& s, const graphics::ChangeMap& c, bool all) override {
    return out.Render(s, c, all).size();
  }
};

struct Sixel : Output {
  graphics::SixelOutput out;
  Sixel(int cols, int rows, int cellWidth, int cellHeight)
      : out(cols, rows, cellWidth, cellHeight) {}
  size_t Frame(const graphics::Framebuffer& s, const graphics::ChangeMap& c, bool all) override {
    return out.Render(s, c, all).size();
  }
};

// Runs the saver once per iteration and adds up frame sizes and ticks. Without a `make` function
// no frame is compared or rendered, so that run gives the cost of drawing alone, to be subtracted
// from the others. Output, previous screen and change map are made anew each iteration, so that
// each run begins with a full frame.
void RunSaverWith(benchmark::State& state, const std::function<std::unique_ptr<Output>()>& make) {
  size_t bytes = 0, firstFrames = 0;
  uint64_t ticks = 0;
  for (auto _ : state) {
    std::unique_ptr<Output> output = make ? make() : nullptr;
    graphics::Framebuffer previous;
    graphics::ChangeMap changes;
    bool first = true;
    saver_test::RunSaver(harness::Script().Ticks(kTicks), "1996-12-31 13:05:00",
                         [&](saver_test::SaverRun& run) {
                           // Counted before the early return, because the time counters need the
                           // ticks of the drawing-only run too.
                           ++ticks;
                           if (!output) return;
                           // The changes must be worked out before Frame, which is handed them.
                           changes.Compare(run.canvas.screen, previous);
                           size_t sent = output->Frame(run.canvas.screen, changes, first);
                           if (first) {
                             // The first frame is drawn whole and kept apart, so that it does not
                             // raise the average of the frames after it.
                             firstFrames += sent;
                           } else {
                             bytes += sent;
                           }
                           first = false;
                         });
  }
  // Takes one first frame off per iteration: 3 iterations of 950 ticks leave 2,847. The tests
  // below for zero avoid a division by it.
  uint64_t later = ticks - static_cast<uint64_t>(state.iterations());
  state.counters["bytes_per_tick"] = later ? static_cast<double>(bytes) / later : 0;
  state.counters["bytes_per_second"] =
      later ? static_cast<double>(bytes) / later * kTicksPerSecond : 0;
  state.counters["first_frame_bytes"] = static_cast<double>(firstFrames) / state.iterations();
  // A rate divides the ticks by the processor time, and the inversion turns that into seconds per
  // tick.
  state.counters["cpu_per_tick"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Processor time over the time the ticks would last on a real clock, in percent. 2,850 ticks
  // last about 156.5 s, so 3.13 s of processor time shows as 2.
  state.counters["core_share_percent"] =
      benchmark::Counter(static_cast<double>(ticks) / kTicksPerSecond / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DrawingOnly(benchmark::State& state) { RunSaverWith(state, nullptr); }
void BM_HalfBlocks80x25(benchmark::State& state) {
  RunSaverWith(state, [] { return std::make_unique<HalfBlocks>(); });
}
void BM_SixelXterm80x25Cells6x13(benchmark::State& state) {
  RunSaverWith(state, [] { return std::make_unique<Sixel>(80, 25, 6, 13); });
}
void BM_Sixel80x25Cells10x20(benchmark::State& state) {
  RunSaverWith(state, [] { return std::make_unique<Sixel>(80, 25, 10, 20); });
}
// 240 columns of 8 pixels make 1920; 67 rows of 16 make 1072, the most whole rows that fit into
// 1080.
void BM_Sixel1920x1080(benchmark::State& state) {
  RunSaverWith(state, [] { return std::make_unique<Sixel>(240, 67, 8, 16); });
}

// The count is fixed at three here and below, so the library does not choose one by running time.
BENCHMARK(BM_DrawingOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HalfBlocks80x25)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SixelXterm80x25Cells6x13)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sixel80x25Cells10x20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sixel1920x1080)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
