// The machine's boot environment: the variables a PC's AUTOEXEC.BAT would
// set, given their defaults when the host environment lacks them (unset or
// empty), so that a new user needs no set-up. The DOS environment is the
// process environment; children inherit it. The DOS PATH travels in its own
// variable (the host's PATH stays the host's) and is given C:\DOS, where the
// home's installation puts the DOS programs, only when it is not set at all:
// an empty one is a PATH cleared with "PATH ;".
#pragma once

namespace dos {

constexpr const char* kDefaultHome = "C:\\TAMBRIL";
constexpr const char* kDefaultComspec = "C:\\TAMBRIL\\COMMAND.COM";
constexpr const char* kDefaultBlaster = "A220 I5 D1 H5 P330 T6";
constexpr const char* kDefaultSound = "C:\\SB16";
constexpr const char* kDosPathVariable = "TAMBRIL_DOS_PATH";
constexpr const char* kDefaultDosPath = "C:\\DOS";

// Sets TAMBRIL, COMSPEC, BLASTER, SOUND and the DOS PATH where they are
// missing.
void ApplyBootEnvironment();

}  // namespace dos
