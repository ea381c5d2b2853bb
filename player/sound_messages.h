// The two message windows all three players share: the Sound Blaster error
// box and the "Unable to play" window that names the associations file.
#pragma once

#include <string_view>

namespace player {

enum class SoundKind { kVoice, kWave, kMidi };

// The error box with one message; waits for a key or click.
void ShowSoundError(std::string_view message);
// The "Unable to play" window for a file of a kind; waits for a key or click.
void ShowUnableToPlay(SoundKind kind, std::string_view path);

// "Unable to play " + path, the path cut to fit the error box.
void ShowUnableToPlayError(std::string_view path);

}  // namespace player
