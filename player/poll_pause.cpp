#include "player/poll_pause.h"

#include <time.h>

#include "host/keyboard/bios_keyboard.h"
#include "host/keyboard/input_script.h"

namespace player {

void PollPause() {
  // A scripted session passes its ticks at once, but the sound plays in real
  // time: a tick of the script also lets a tick's worth of time go by.
  bool tickPasses = host::ScriptActive() && host::PeekScript().kind == host::ScriptEvent::kTicks;
  host::WaitTickOrInput();
  if (tickPasses) {
    timespec tick{0, 55 * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
}

}  // namespace player
