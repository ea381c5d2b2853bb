// Ctrl-C and Ctrl-\ (Ctrl-Break): they never end the interpreter, but they
// stop the command that runs, and a batch file in progress is asked about
// ("Terminate batch job (Y/N)?"). The DOS programs stop the same way on them
// and on SIGTERM and SIGHUP, at a point where no file is left half-written.
#pragma once

namespace command {

// Installs the interpreter's handlers; a caught signal is reset to its
// default in every child, so programs the interpreter starts keep their own
// Ctrl-C.
void CatchInterrupts();
// Installs the DOS programs' handlers for Ctrl-C, Ctrl-\, SIGTERM and SIGHUP:
// they only note the signal, and a read or wait that it meets returns.
void CatchStopSignals();

// True once after each Ctrl-C that came since the last call.
bool TakeInterrupt();
// True while a Ctrl-C is noted and not yet taken: long commands stop on it.
bool InterruptPending();
// The signal that was noted (0 when none).
int PendingSignal();
// Notes a Ctrl-C that reached a program the interpreter ran.
void NoteInterrupt();

}  // namespace command
