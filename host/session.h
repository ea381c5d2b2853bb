// A session is one process tree on one terminal: the launcher leads a
// process group that holds every program of the session, and nothing of it
// outlives the launcher.
//
// - A fatal signal to the launcher (SIGTERM, SIGHUP, ...) goes to the whole
//   group; the launcher waits briefly for its child, gives the terminal back
//   once, removes the machine segment and ends by that signal.
// - A program whose launcher is gone, even by SIGKILL, gets SIGHUP from the
//   kernel (parent death signal); the first such program ends the session
//   in the launcher's place.
// - SIGTSTP gives the terminal back (modes, screen, cursor, mouse, palette)
//   and stops the whole session; SIGCONT takes it again at the next frame
//   and repaints every cell.
// - No program draws or reads the terminal while its process group is not
//   the terminal's foreground group.
#pragma once

#include <sys/types.h>

namespace host {

// Called by the launcher at its start: makes its process group the
// session's (and the terminal's foreground group when its old one was).
void LeadSession();

// Installs the signal guards of a program of the session; the first use of
// the machine segment calls it.
void JoinSession();

// The child this program waits for (0: none), so that signals reach it.
void SetWaitedChild(pid_t pid);

// The program's process group is the terminal's foreground group, or there
// is no terminal to ask.
bool InForeground();

// True once after the session was continued (SIGCONT): the terminal is to be
// taken again and repainted.
bool TakeContinued();

// The normal end of the first program of a session: gives the terminal and
// its foreground group back.
void EndSession();

}  // namespace host
