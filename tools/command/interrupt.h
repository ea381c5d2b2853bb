// Ctrl-C and Ctrl-\ while the interpreter itself runs: they never end it, but
// a batch file in progress is asked about ("Terminate batch job (Y/N)?").
#pragma once

namespace command {

// Installs the handlers; a caught signal is reset to its default in every
// child, so programs the interpreter starts keep their own Ctrl-C.
void CatchInterrupts();

// True once after each Ctrl-C that came since the last call.
bool TakeInterrupt();

}  // namespace command
