// Temporary files and folders of a running archiver, removed when the program
// is killed by SIGINT, SIGTERM, SIGHUP or SIGQUIT, so that an interrupted run
// leaves the old archive and no litter behind.
#pragma once

#include <signal.h>

#include <string>

namespace archive {

// Installs the signal handlers (once per program).
void InstallTempCleanup();

// A temporary file (or empty folder) to remove on a fatal signal.
void RegisterTemp(const std::string& path);
void ForgetTemp(const std::string& path);

// The same for many files whose owner keeps the slot: no index by path.
// Returns the slot, -1 when the table is full.
int RegisterTempSlot(const std::string& path);
void ForgetTempSlot(int slot);

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT back while it lives: a file or
// folder made and then registered under one is never left between the two
// by a signal (one that comes meanwhile is taken when it ends).
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace archive
