// The General MIDI sound font of the internal synth: TAMBRIL_SOUNDFONT when
// it is set, else Debian's default-GM.sf2 (the fluid-soundfont-gm or
// timgm6mb-soundfont package) or one of those fonts by name.
#pragma once

#include <string>

namespace sound {

// The font's file; empty when there is none.
std::string FindSoundFont();

}  // namespace sound
