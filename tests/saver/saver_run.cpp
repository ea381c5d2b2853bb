/*
 * Starts the headless machine, runs the clock saver until it ends by itself or the script's
 * exception stops it, and returns the run either way.
 */
#include "tests/saver/saver_run.h"

#include "tests/saver/picture_files.h"

namespace saver_test {

std::unique_ptr<SaverRun> RunSaver(const harness::Script& script, const char* clock,
                                   std::function<void(SaverRun&)> show) {
  harness::StartHeadless(script, clock);
  auto run = std::make_unique<SaverRun>(std::move(show));
  try {
    saver::StartClock(run->state);
    saver::RunCycles(run->state);
    // Reached only when RunCycles returns; ScriptEnded jumps past it and leaves ended false.
    run->ended = true;
  } catch (const harness::ScriptEnded&) {
  }
  return run;
}

void KeepPicture(const graphics::Framebuffer& screen, const std::string& name) {
  std::string folder = PictureFolder();
  if (!folder.empty()) WritePng(folder + "/" + name + ".png", FromFramebuffer(screen));
}

}  // namespace saver_test
