#include "host/files/temp_maker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr std::string_view kTempMark = ".tambril-";

}  // namespace

// The 22nd field of /proc/<pid>/stat, the third its state; the second, the command name, is in
// parentheses and may hold blanks.
unsigned long long ProcessStartTime(long pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[1024];
  ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  const char* p = std::strrchr(text, ')');
  if (p == nullptr) return 0;
  ++p;
  // Fields 3 to 22 follow, each after blanks.
  for (int i = 3; i <= 22; ++i) {
    while (*p == ' ') ++p;
    if (*p == '\0') return 0;
    // A process that has ended but is not yet reaped (a zombie) runs no more.
    if (i == 3 && (*p == 'Z' || *p == 'X')) return 0;
    if (i == 22) return std::strtoull(p, nullptr, 10);
    while (*p != ' ' && *p != '\0') ++p;
  }
  return 0;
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
