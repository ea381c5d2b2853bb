// TAMBRIL: the program the user types. It runs the menu shell and the
// commands the shell hands back until the user quits.
#include "host/dos/boot_environment.h"
#include "host/machine.h"
#include "host/program_guard.h"
#include "launcher/installation.h"
#include "launcher/launcher_loop.h"

static int RunTambril() {
  host::Machine();
  dos::ApplyBootEnvironment();
  launcher::SetUpDefaultHome();
  return launcher::RunLauncher();
}

int main() { return host::GuardMain("TAMBRIL", RunTambril); }
