// TAMBRILM: the menu shell, started by the launcher in the home directory.
#include "host/program_guard.h"
#include "shell/main/attach_parts.h"
#include "shell/menu/shell_main.h"

int main() {
  shellmain::AttachShellParts(menu::shellParts);
  return host::GuardMain("TAMBRILM", menu::RunShell);
}
