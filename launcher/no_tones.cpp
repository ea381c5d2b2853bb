// The launcher plays no real tones: linked statically it cannot load the
// sound library, so this definition stands in for the host's, which the
// linker then never takes from the host library. A beep of the launcher
// is the terminal's bell.
#include "host/tone.h"

namespace host {

bool PlayTone(int, int) { return false; }

}  // namespace host
