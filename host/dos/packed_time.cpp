/*
 * Converts between calendar fields, the packed 32-bit DOS value and host time_t. Packed values
 * hold local time, and host times pass through DateTime in both directions.
 */
#include "host/dos/packed_time.h"

namespace dos {

uint32_t PackTime(const DateTime& dt) {
  uint32_t date = static_cast<uint32_t>(((dt.year - 1980) & 0x7F) << 9 | (dt.month & 0x0F) << 5 |
                                        (dt.day & 0x1F));
  // Halving drops the odd second: 59 is stored as 29 and unpacks as 58.
  uint32_t time =
      static_cast<uint32_t>((dt.hour & 0x1F) << 11 | (dt.min & 0x3F) << 5 | ((dt.sec / 2) & 0x1F));
  return date << 16 | time;
}

DateTime UnpackTime(uint32_t packed) {
  uint32_t date = packed >> 16;
  uint32_t time = packed & 0xFFFF;
  return {static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 0x0F),
          static_cast<int>(date & 0x1F),        static_cast<int>(time >> 11),
          static_cast<int>((time >> 5) & 0x3F), static_cast<int>((time & 0x1F) * 2)};
}

uint32_t PackHostTime(time_t t) {
  struct tm local;
  if (!localtime_r(&t, &local)) return PackTime({1980, 1, 1, 0, 0, 0});
  int year = local.tm_year + 1900;
  // Without this clamp the 7-bit year would wrap: 1979 gives -1 & 0x7F = 127, which unpacks as
  // 2107.
  if (year < 1980) return PackTime({1980, 1, 1, 0, 0, 0});
  if (year > 2107) return PackTime({2107, 12, 31, 23, 59, 58});
  return PackTime(
      {year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
}

time_t UnpackToHostTime(uint32_t packed) {
  DateTime dt = UnpackTime(packed);
  struct tm local = {};
  local.tm_year = dt.year - 1900;
  local.tm_mon = dt.month - 1;
  local.tm_mday = dt.day;
  local.tm_hour = dt.hour;
  local.tm_min = dt.min;
  local.tm_sec = dt.sec;
  // -1 makes mktime work out whether daylight saving applies, since the packed form keeps no such
  // flag.
  local.tm_isdst = -1;
  return mktime(&local);
}

}  // namespace dos
