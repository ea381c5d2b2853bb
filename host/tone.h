// Real speaker tones through the sound device (SDL2 audio): a square wave of
// a frequency for a duration, as the PC speaker makes it.
#pragma once

namespace host {

// Plays the tone and returns when it has sounded; false when no sound device
// could be opened.
bool PlayTone(int freq, int ms);

}  // namespace host
