// Runs the clock saver in this process on a headless machine with a fixed
// clock: it draws into its framebuffer until the script runs out, and the
// test then reads the framebuffer and the saver's state as they were at the
// wait where the script ended.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "saver/clock_saver.h"
#include "tests/harness/harness.h"

namespace saver_test {

struct SaverRun {
  explicit SaverRun(std::function<void(SaverRun&)> show = {})
      : onShow(std::move(show)),
        pacer([this] {
          if (onShow) onShow(*this);
        }),
        state(canvas, pacer) {}
  SaverRun(const SaverRun&) = delete;
  SaverRun& operator=(const SaverRun&) = delete;

  std::function<void(SaverRun&)> onShow;
  graphics::Canvas canvas;
  saver::Pacer pacer;
  saver::ClockSaver state;
  bool ended = false;  // the saver ended on input rather than with the script
};

// The saver on `clock`, given `script` (after StartHeadless), run until it
// ends or the script does. `show` is called at every tick wait.
std::unique_ptr<SaverRun> RunSaver(const harness::Script& script,
                                   const char* clock = harness::kDefaultClock,
                                   std::function<void(SaverRun&)> show = {});

// Saves the framebuffer as NAME.png in the pictures folder, when one is set.
void KeepPicture(const graphics::Framebuffer& screen, const std::string& name);

}  // namespace saver_test
