// The pause between two passes of a player's polling loop: the next timer
// tick or input, as every wait of the system, so that the loop never spins
// while the driver plays.
#pragma once

namespace player {

void PollPause();

}  // namespace player
