/*
 * Decides from the arguments and the terminal test whether a session starts, and otherwise with
 * which text and exit code the program ends. CheckStart itself prints nothing and does not exit;
 * that is left to its caller.
 */
#include "launcher/command_line.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "base/version.h"

namespace launcher {
namespace {

constexpr const char* kUsage =
    "Usage: tambril [--help | --version]\n"
    "\n"
    "TAMBRIL, the menu and archive shell. Started without options it shows\n"
    "the menu in this terminal; F3 in the menu quits it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "It reads its settings from the environment: TAMBRIL (the home directory,\n"
    "default C:\\TAMBRIL), TAMBRIL_DRIVES (the drive map), COMSPEC and others;\n"
    "the README lists them all.\n";

}  // namespace

StartCheck CheckStart(int argc, const char* const* argv, bool terminal) {
  StartCheck check;
  // Options are answered before the terminal is looked at, so --version also works with its output
  // in a pipe. Only the first argument is examined.
  if (argc > 1) {
    check.start = false;
    std::string option = argv[1];
    if (option == "--help" || option == "-h") {
      check.out = kUsage;
    } else if (option == "--version") {
      check.out = std::string("TAMBRIL ") + base::kVersion + "\n";
    } else {
      check.exitCode = 2;
      check.err = "tambril: unknown option " + option + "\nTry 'tambril --help'.\n";
    }
    return check;
  }
  if (!terminal) {
    check.start = false;
    check.exitCode = 1;
    check.err = "TAMBRIL needs a terminal\n";
  }
  return check;
}

bool HasTerminal() {
  const char* display = std::getenv("TAMBRIL_DISPLAY");
  // A headless session counts as having a terminal, even with its input and output redirected.
  if (display != nullptr && std::strcmp(display, "none") == 0) return true;
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

}  // namespace launcher
