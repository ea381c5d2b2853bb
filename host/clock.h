// The DOS clock: host local time plus an offset kept in the machine segment
// and in the user's state directory; BIOS timer ticks since midnight.
#pragma once

#include <cstdint>

namespace host {

struct MachineSegment;

constexpr uint32_t kTicksPerDay = 1573040;

struct DosDateTime {
  int year, month, day;  // 1980..2099, 1..12, 1..31
  int dayOfWeek;         // 0 = Sunday
  int hour, minute, second, hundredths;
};

// Called when the segment is created: the stored offset, TAMBRIL_CLOCK.
void InitClock(MachineSegment& m);

DosDateTime DosNow();
// Ticks since midnight of the DOS clock.
uint32_t BiosTicks();
// Sets the DOS date or time by changing the offset only; false when invalid.
bool SetDosDate(int year, int month, int day);
bool SetDosTime(int hour, int minute, int second);

// A fixed clock (TAMBRIL_CLOCK="YYYY-MM-DD HH:MM:SS") stands still but for the
// ticks let pass here.
bool ClockFixed();
void PassTicks(uint32_t ticks);

}  // namespace host
