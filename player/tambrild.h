// TAMBRILD's entry: one sound file played, the new player state handed back
// as the exit code.
#pragma once

namespace player {

// Arguments: the file path, the 3-digit settings and the song number.
// Returns the exit code: 0 for bad arguments or a file of another kind,
// otherwise the new settings' decimal value.
int RunTambrild(int argc, char** argv);

}  // namespace player
