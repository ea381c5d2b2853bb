// The PC speaker: tones of a frequency and a duration. On the terminal each
// tone is a bell; TAMBRIL_BEEP=tone plays the real tone through the sound
// device, TAMBRIL_BEEP=off is silent. Every tone is logged in the machine.
#pragma once

namespace host {

void SpeakerTone(int freq, int ms);
void SpeakerPause(int ms);

}  // namespace host
