#include "tools/archive/temp_registry.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace archive {
namespace {

// A fixed table of C strings, so that the signal handler needs no
// allocation; a slot owns the strdup'ed path it holds, an empty one is null.
// The index beside it (never used by the handler) finds a path's slot.
constexpr int kSlots = 1 << 16;
char* volatile slots[kSlots];
std::unordered_map<std::string, std::vector<int>> slotsOf;
int nextFree = 0;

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
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&action.sa_mask, sig);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
}

void RegisterTemp(const std::string& path) {
  for (int tried = 0; tried < kSlots; ++tried) {
    int i = (nextFree + tried) % kSlots;
    if (slots[i]) continue;
    char* copy = strdup(path.c_str());
    if (!copy) return;
    slots[i] = copy;
    slotsOf[path].push_back(i);
    nextFree = (i + 1) % kSlots;
    return;
  }
  // The table is full: this one is not cleaned up on a signal.
}

void ForgetTemp(const std::string& path) {
  auto found = slotsOf.find(path);
  if (found == slotsOf.end() || found->second.empty()) return;
  int i = found->second.back();
  found->second.pop_back();
  if (found->second.empty()) slotsOf.erase(found);
  char* held = slots[i];
  slots[i] = nullptr;
  std::free(held);
}

}  // namespace archive
