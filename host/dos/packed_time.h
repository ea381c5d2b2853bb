// The packed DOS date and time: date in the high 16 bits (bits 15-9 year -
// 1980, 8-5 month, 4-0 day), time in the low 16 bits (bits 15-11 hour, 10-5
// minute, 4-0 seconds / 2).
#pragma once

#include <cstdint>
#include <ctime>

namespace dos {

struct DateTime {
  int year, month, day, hour, min, sec;
};

uint32_t PackTime(const DateTime& dt);
DateTime UnpackTime(uint32_t packed);

// Host time (seconds since 1970) as local DOS time, clamped to the range DOS
// can hold (1980-01-01 00:00:00 to 2107-12-31 23:59:58).
uint32_t PackHostTime(time_t t);
time_t UnpackToHostTime(uint32_t packed);

}  // namespace dos
