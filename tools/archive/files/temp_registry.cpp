#include "tools/archive/files/temp_registry.h"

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

sigset_t EndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
  return ending;
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending = EndingSignals();
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void InstallTempCleanup() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveAll;
  action.sa_mask = EndingSignals();
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
}

int RegisterTempSlot(const std::string& path) {
  for (int tried = 0; tried < kSlots; ++tried) {
    int i = (nextFree + tried) % kSlots;
    if (slots[i]) continue;
    char* copy = strdup(path.c_str());
    if (!copy) return -1;
    slots[i] = copy;
    nextFree = (i + 1) % kSlots;
    return i;
  }
  return -1;  // the table is full: this one is not cleaned up on a signal
}

void ForgetTempSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  char* held = slots[slot];
  slots[slot] = nullptr;
  std::free(held);
}

void RegisterTemp(const std::string& path) {
  int slot = RegisterTempSlot(path);
  if (slot >= 0) slotsOf[path].push_back(slot);
}

void ForgetTemp(const std::string& path) {
  auto found = slotsOf.find(path);
  if (found == slotsOf.end() || found->second.empty()) return;
  int i = found->second.back();
  found->second.pop_back();
  if (found->second.empty()) slotsOf.erase(found);
  ForgetTempSlot(i);
}

}  // namespace archive
