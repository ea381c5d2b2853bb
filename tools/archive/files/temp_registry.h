// Temporary files and folders of a running archiver, removed when the program
// is killed by SIGINT, SIGTERM, SIGHUP or SIGQUIT, so that an interrupted run
// leaves the old archive and no litter behind.
#pragma once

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

}  // namespace archive
