#include "host/program_guard.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "host/terminal/terminal.h"

namespace host {
namespace {

constexpr size_t kMostShown = 200;

const char* guardedProgram = "program";

// One line: control characters become blanks, and a long text is cut.
std::string OneLine(const char* what) {
  std::string line = what && *what ? what : "unknown error";
  if (line.size() > kMostShown) line.resize(kMostShown);
  for (char& ch : line)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = ' ';
  return line;
}

[[noreturn]] void EndWithInternalError(const char* what) {
  // A program that never joined a session has not touched the terminal.
  if (std::getenv("TAMBRIL_MACHINE")) EnterDosScreen();
  std::fflush(stdout);
  std::fprintf(stderr, "%s: internal error: %s\n", guardedProgram, OneLine(what).c_str());
  std::exit(kInternalErrorExit);
}

[[noreturn]] void EndWithCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    EndWithInternalError(e.what());
  } catch (...) {
    EndWithInternalError("unknown exception");
  }
}

// An exception thrown where none may leave (a destructor, a noexcept
// function) ends here instead of in abort.
[[noreturn]] void OnTerminate() {
  static bool ending = false;
  if (ending) std::abort();  // the way out failed itself
  ending = true;
  if (std::current_exception()) EndWithCurrentException();
  EndWithInternalError("terminated");
}

}  // namespace

int GuardMain(const char* program, const std::function<int()>& body) {
  guardedProgram = program;
  std::set_terminate(OnTerminate);
  try {
    return body();
  } catch (...) {
    EndWithCurrentException();
  }
}

}  // namespace host
