#include "tools/archive/temp_registry.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace archive {
namespace {

// A fixed table of C strings, so that the signal handler needs no allocation.
// A slot is owned by the strdup'ed path it holds; an empty slot is null.
constexpr int kSlots = 4096;
char* volatile slots[kSlots];

void RemoveAll(int sig) {
  // Files first, then the folders they were in.
  for (int i = 0; i < kSlots; ++i) {
    if (char* path = slots[i]) unlink(path);
  }
  for (int i = 0; i < kSlots; ++i) {
    if (char* path = slots[i]) rmdir(path);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallTempCleanup() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveAll;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaddset(&action.sa_mask, sig);
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
}

void RegisterTemp(const std::string& path) {
  char* copy = strdup(path.c_str());
  if (!copy) return;
  for (int i = 0; i < kSlots; ++i) {
    if (!slots[i]) {
      slots[i] = copy;
      return;
    }
  }
  std::free(copy);  // table full: this one is not cleaned up on a signal
}

void ForgetTemp(const std::string& path) {
  for (int i = 0; i < kSlots; ++i) {
    char* held = slots[i];
    if (held && path == held) {
      slots[i] = nullptr;
      std::free(held);
      return;
    }
  }
}

}  // namespace archive
