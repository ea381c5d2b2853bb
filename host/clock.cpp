/*
 * Derives the DOS clock from host time. HostSeconds gives the real or fixed time, DosLocal adds
 * the offset and splits it into local fields, and DosNow and BiosTicks read those. Setting the
 * date or time leaves the host clock alone: ApplyNewDos turns the difference into a new offset,
 * which is also stored in a file unless the clock is fixed. The state lives in the machine
 * segment, where InitClock puts the starting values.
 */
#include "host/clock.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "host/machine.h"

namespace host {
namespace {

// About 18.2 ticks a second.
constexpr double kTicksPerSecond = kTicksPerDay / 86400.0;

std::string StateFile() {
  std::string dir;
  // A variable that is set but empty counts as unset. With neither usable the path is empty, and
  // then loading gives 0 and storing does nothing.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    dir = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::string(home) + "/.local/state";
  } else {
    return {};
  }
  return dir + "/tambril/clock-offset";
}

int64_t LoadStoredOffset() {
  std::string path = StateFile();
  if (path.empty()) return 0;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  long long offset = 0;
  if (std::fscanf(f, "%lld", &offset) != 1) offset = 0;
  std::fclose(f);
  // A day's worth of centuries is plenty; anything else is a damaged file.
  if (offset > 4000000000LL || offset < -4000000000LL) offset = 0;
  return offset;
}

void StoreOffset(int64_t offset) {
  std::string path = StateFile();
  if (path.empty()) return;
  std::string dir = path.substr(0, path.rfind('/'));
  std::string parent = dir.substr(0, dir.rfind('/'));
  // The parent comes first because mkdir makes one level only. The results are ignored, since an
  // existing directory also fails; fopen decides whether the place is usable.
  mkdir(parent.c_str(), 0700);
  mkdir(dir.c_str(), 0700);
  // Writes beside the real file and renames it only after both the write and the close succeeded,
  // so a failed write leaves the old offset in place.
  std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "w");
  if (!f) return;
  bool ok = std::fprintf(f, "%lld\n", static_cast<long long>(offset)) > 0;
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::rename(temp.c_str(), path.c_str());
}

bool ParseFixedClock(const char* text, int64_t& epoch) {
  struct tm t = {};
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &t.tm_sec) != 6)
    return false;
  // struct tm counts years from 1900 and months from 0, so 2001-03 becomes 101 and 2. The -1 lets
  // mktime work out daylight time.
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  time_t when = mktime(&t);
  if (when == static_cast<time_t>(-1)) return false;
  epoch = when;
  return true;
}

// Host seconds (with fraction) of the DOS clock before the offset.
double HostSeconds() {
  MachineSegment& m = Machine();
  // The small lift keeps whole ticks whole after the round trip through seconds.
  if (m.clockFixed)
    return static_cast<double>(m.fixedEpoch) + m.fixedTicks / kTicksPerSecond + 1e-6;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

struct tm DosLocal(double& fraction) {
  double seconds = HostSeconds() + static_cast<double>(Machine().clockOffset);
  time_t whole = static_cast<time_t>(seconds);
  fraction = seconds - static_cast<double>(whole);
  struct tm t;
  localtime_r(&whole, &t);
  return t;
}

bool ApplyNewDos(struct tm wanted) {
  wanted.tm_isdst = -1;
  time_t target = mktime(&wanted);
  if (target == static_cast<time_t>(-1)) return false;
  double fraction;
  struct tm now = DosLocal(fraction);
  now.tm_isdst = -1;
  time_t current = mktime(&now);
  MachineSegment& m = Machine();
  // Adds to the old offset, because current already includes it: a clock showing 10:00:00 and set
  // to 12:30:00 moves on by 9000 seconds.
  m.clockOffset += static_cast<int64_t>(target) - static_cast<int64_t>(current);
  if (!m.clockFixed) StoreOffset(m.clockOffset);
  return true;
}

}  // namespace

void InitClock(MachineSegment& m) {
  m.clockOffset = LoadStoredOffset();
  const char* fixed = std::getenv("TAMBRIL_CLOCK");
  int64_t epoch = 0;
  // Text that does not parse leaves the real clock running with the stored offset.
  if (fixed && *fixed && ParseFixedClock(fixed, epoch)) {
    m.clockFixed = 1;
    m.fixedEpoch = epoch;
    m.fixedTicks = 0;
    m.clockOffset = 0;  // a fixed clock shows exactly the time it was given
  }
}

DosDateTime DosNow() {
  double fraction;
  struct tm t = DosLocal(fraction);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday,
          t.tm_hour,        t.tm_min,     t.tm_sec,  static_cast<int>(fraction * 100)};
}

uint32_t BiosTicks() {
  double fraction;
  struct tm t = DosLocal(fraction);
  double sinceMidnight = t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + fraction;
  uint32_t ticks = static_cast<uint32_t>(sinceMidnight * kTicksPerSecond);
  // Keeps the count below a full day, even when a leap second or rounding would reach it.
  return ticks >= kTicksPerDay ? kTicksPerDay - 1 : ticks;
}

bool SetDosDate(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  double fraction;
  struct tm t = DosLocal(fraction);
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  struct tm check = t;
  check.tm_isdst = -1;
  // mktime normalises the copy: 31 February 2001 becomes 3 March, so the day no longer matches. t
  // itself keeps the wanted fields.
  mktime(&check);
  if (check.tm_mday != day) return false;  // 31 February and the like
  return ApplyNewDos(t);
}

bool SetDosTime(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  double fraction;
  struct tm t = DosLocal(fraction);
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return ApplyNewDos(t);
}

bool ClockFixed() { return Machine().clockFixed != 0; }

void PassTicks(uint32_t ticks) {
  MachineSegment& m = Machine();
  // The real clock moves by itself, so ticks count only for a fixed one.
  if (m.clockFixed) m.fixedTicks += ticks;
}

}  // namespace host
