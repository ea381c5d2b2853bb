// What paces the saver and ends it: the input test (a key waiting, or a
// click of the left or the right button alone) and the wait for the next
// BIOS tick, before which the frame drawn so far is shown.
#pragma once

#include <functional>

namespace saver {

class Pacer {
 public:
  // `show` sends the frame to the display, once per tick; may be empty.
  explicit Pacer(std::function<void()> show = {}, bool inputAlready = false)
      : show_(std::move(show)), seen_(inputAlready) {}
  // True once a key is waiting or a click came; it stays true, since the
  // key is left in the keyboard buffer.
  bool InputWaiting();
  // Shows the frame, then waits until the tick count changes or input waits.
  void WaitTick();

 private:
  std::function<void()> show_;
  bool seen_;
};

}  // namespace saver
