/*
 * Returns the environment's sound font as given, else the first readable file of a fixed list.
 */
#include "player/drivers/midi/sound_font.h"

#include <unistd.h>

#include <cstdlib>

namespace sound {

std::string FindSoundFont() {
  const char* chosen = std::getenv("TAMBRIL_SOUNDFONT");
  // An empty variable counts as unset; a set one is returned untested.
  if (chosen && *chosen) return chosen;
  for (const char* path :
       {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    if (access(path, R_OK) == 0) return path;
  }
  return "";
}

}  // namespace sound
