#include "shell/utility/search/search_walk.h"

#include <chrono>

#include "host/dos/attributes.h"
#include "host/keyboard/bios_keyboard.h"
#include "tui/input.h"
#include "tui/tui.h"
#include "tui/walk_ahead.h"

namespace utility {
namespace {

using Clock = std::chrono::steady_clock;
// Well within the keyboard's grace: a key left unread for 50 ms counts as
// typed while the program was busy, and is dropped.
constexpr auto kLookEvery = std::chrono::milliseconds(20);

// True when Esc or a right click asks the walk to stop.
bool StopAsked() {
  bool stop = false;
  while (host::KeyWaiting()) stop |= host::ReadKeyStroke().ch == 27;
  if (tui::input.mousePresent) stop |= tui::MousePressed(1);
  return stop;
}

}  // namespace

SearchWalk WalkForSearch(const std::string& pattern, const tui::WalkVisit& visit, bool readAhead) {
  SearchWalk walk;
  Clock::time_point lastLook{};
  bool userStop = false;
  auto step = [&] {
    Clock::time_point now = Clock::now();
    if (now - lastLook < kLookEvery) return true;
    lastLook = now;
    tui::Flush();
    userStop = StopAsked();
    return !userStop;
  };
  walk.result = tui::WalkTree(pattern, dos::kAttrArchive, visit, true, step,
                              readAhead ? tui::AheadReaders() : 0);
  walk.stopped = userStop;
  if (userStop) tui::FlushKeyboard();
  return walk;
}

}  // namespace utility
