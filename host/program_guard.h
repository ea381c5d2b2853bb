// The last net of every program: our code reports its failures by results,
// and an exception that nothing handled still ends the program cleanly, with
// the terminal given back and one line that says what went wrong.
#pragma once

#include <functional>

namespace host {

// The exit code of a program that the guard ended (EX_SOFTWARE of
// sysexits.h: an internal software error).
constexpr int kInternalErrorExit = 70;

// Runs the program's body and returns its exit code. An exception that
// leaves the body, or anything else that would end the program through
// std::terminate, gives the terminal back (normal mode, main screen), writes
// "<program>: internal error: <what>" on stderr and exits with
// kInternalErrorExit.
int GuardMain(const char* program, const std::function<int()>& body);

}  // namespace host
