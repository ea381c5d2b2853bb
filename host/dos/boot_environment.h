// The machine's boot environment: the variables a PC's AUTOEXEC.BAT would
// set, given their defaults when the host environment lacks them (unset or
// empty), so that a new user needs no set-up. The DOS environment is the
// process environment; children inherit it.
#pragma once

namespace dos {

constexpr const char* kDefaultHome = "C:\\TAMBRIL";
constexpr const char* kDefaultComspec = "C:\\TAMBRIL\\COMMAND.COM";
constexpr const char* kDefaultBlaster = "A220 I5 D1 H5 P330 T6";
constexpr const char* kDefaultSound = "C:\\SB16";

// Sets TAMBRIL, COMSPEC, BLASTER and SOUND where they are missing.
void ApplyBootEnvironment();

}  // namespace dos
