/*
 * Points descriptor 2 at the log or /dev/null for the object's lifetime, then restores it from a
 * saved copy.
 */
#include "player/loader/driver_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace player {

DriverStderr::DriverStderr() {
  const char* log = std::getenv("TAMBRIL_SOUND_LOG");
  int target = -1;
  if (log && *log) target = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (target < 0) target = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (target < 0) return;
  std::fflush(stderr);
  // At least 3, so the copy takes no standard descriptor; if this fails, descriptor 2 is left
  // alone.
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0) dup2(target, STDERR_FILENO);
  close(target);
}

DriverStderr::~DriverStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace player
