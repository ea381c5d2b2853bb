#include "host/files/temp_maker.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {
namespace {

constexpr std::string_view kTempMark = ".tambril-";

}  // namespace

// The 22nd field of /proc/<pid>/stat, the third its state; the second, the command name, is in
// parentheses and may hold blanks.
unsigned long long ProcessStartTime(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) return 0;
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i) {
    if (!(fields >> field)) return 0;
    // A process that has ended but is not yet reaped (a zombie) runs no more.
    if (i == 3 && (field == "Z" || field == "X")) return 0;
  }
  return std::strtoull(field.c_str(), nullptr, 10);
}

std::string MakerTempPrefix(std::string_view kind) {
  static const std::string self =
      std::to_string(getpid()) + "-" + std::to_string(ProcessStartTime(getpid())) + "-";
  return std::string(kTempMark) + std::string(kind) + self;
}

bool MakerOfTemp(std::string_view name, std::string_view kind, long& pid,
                 unsigned long long& start) {
  if (!name.starts_with(kTempMark)) return false;
  name.remove_prefix(kTempMark.size());
  if (!name.starts_with(kind)) return false;
  std::string rest(name.substr(kind.size()));
  const char* p = rest.c_str();
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  pid = std::strtol(p, &end, 10);
  if (*end != '-' || pid <= 0) return false;
  p = end + 1;
  if (*p < '0' || *p > '9') return false;
  start = std::strtoull(p, &end, 10);
  return *end == '-';
}

bool MakerGone(std::string_view name, std::string_view kind) {
  long pid = 0;
  unsigned long long start = 0;
  return MakerOfTemp(name, kind, pid, start) && ProcessStartTime(pid) != start;
}

}  // namespace host
