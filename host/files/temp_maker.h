// Temporary files beside their targets (".tambril-...", hidden in DOS) carry
// the identity of the process that made them, its process id and its start
// time, so that a later run can tell the leftovers of a killed run from the
// files of one that still runs.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The start time of a process (clock ticks after boot), 0 when it does not
// run (also when it has ended and is not yet reaped).
unsigned long long ProcessStartTime(long pid);

// The beginning of this process's temporary names of a kind:
// ".tambril-<kind><pid>-<start>-" (kind "" for the archivers, "copy-" for
// the copies).
std::string MakerTempPrefix(std::string_view kind);

// The maker of a temporary name of that kind; false for any other name.
bool MakerOfTemp(std::string_view name, std::string_view kind, long& pid,
                 unsigned long long& start);

// True when name is a temporary of that kind whose maker no longer runs.
bool MakerGone(std::string_view name, std::string_view kind);

}  // namespace host
