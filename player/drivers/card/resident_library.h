// The libraries under the drivers (SDL, FluidSynth with its OpenMP threads,
// ALSA) keep threads and state of their own past their last use. They stay
// loaded until the process ends, whatever becomes of the driver that
// brought them in, so that none of their code is ever unloaded under them.
#pragma once

namespace sound {

// Keeps the library that holds `symbol` loaded for the rest of the process.
void KeepLibraryOf(const void* symbol);

}  // namespace sound
