#include "player/poll_pause.h"

#include <time.h>

#include "host/bios_keyboard.h"
#include "host/input_script.h"

namespace player {

void PollPause() {
  host::WaitTickOrInput();
  // A scripted session passes its ticks at once, but the sound plays in real
  // time: each pass also lets a tick's worth of time go by.
  if (host::ScriptActive()) {
    timespec tick{0, 55 * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
}

}  // namespace player
