/*
 * Signal handlers that only store the signal's number in one flag, which running commands poll and
 * TakeInterrupt clears.
 */
#include "tools/command/interrupt.h"

#include <csignal>

namespace command {
namespace {

volatile sig_atomic_t interrupted = 0;

void NoteSignal(int signal) { interrupted = signal; }

// With restart, a read that a signal meets goes on; without it, the read fails with EINTR.
void Catch(const int* signals, int count, bool restart) {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  action.sa_flags = restart ? SA_RESTART : 0;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < count; ++i) sigaction(signals[i], &action, nullptr);
}

}  // namespace

void CatchInterrupts() {
  static constexpr int kSignals[] = {SIGINT, SIGQUIT};
  Catch(kSignals, 2, true);
}

void CatchStopSignals() {
  static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  Catch(kSignals, 4, false);
}

bool TakeInterrupt() {
  if (!interrupted) return false;
  interrupted = 0;
  return true;
}

bool InterruptPending() { return interrupted != 0; }

int PendingSignal() { return interrupted; }

void NoteInterrupt() {
  // A signal already noted keeps its number.
  if (!interrupted) interrupted = SIGINT;
}

}  // namespace command
