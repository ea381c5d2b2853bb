// Loading the sound card drivers and calling them by function number. A
// driver is native code, so it is loaded only from the installation: it is
// looked for in the drivers folder of SOUND, or else the home directory
// (TAMBRIL), never in whatever folder the user is in, and loaded only when
// that file is one of the system's own, a link to the folder of the running
// player (the installation's, or the build's). Any other file of that name is
// taken for a driver that will not load.
#pragma once

#include <string>
#include <string_view>

#include "player/drivers/driver_abi.h"
#include "player/loader/memory_arena.h"

namespace player {

// The driver's entry, or null when it is not found or will not load. The
// image lives until the caller releases a heap mark taken before the load.
sound::DriverEntry LoadDriver(std::string_view name, MemoryArena& arena);

// The card's settings for the drivers: BLASTER cut to maxLength characters
// ("" when it is not set).
std::string BlasterText(size_t maxLength);

// A register block for a call: the data segment in DS and ES, the program's
// memory and the machine's mixer levels; every other register 0.
sound::DriverRegs NewRegs(MemoryArena& arena);
// DX:AX = p.
void PutFar(sound::DriverRegs& regs, FarPtr p);

// A far call: BX = function; returns AX.
uint16_t CallDriver(sound::DriverEntry entry, uint16_t function, sound::DriverRegs& regs);

}  // namespace player
