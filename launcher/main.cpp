// TAMBRIL: the program the user types. It runs the menu shell and the
// commands the shell hands back until the user quits.
#include "host/dos/boot_environment.h"
#include "host/machine.h"
#include "launcher/installation.h"
#include "launcher/launcher_loop.h"

int main() {
  host::Machine();
  dos::ApplyBootEnvironment();
  launcher::SetUpDefaultHome();
  return launcher::RunLauncher();
}
