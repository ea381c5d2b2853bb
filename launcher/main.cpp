// TAMBRIL: the program the user types. It runs the menu shell and the
// commands the shell hands back until the user quits.
#include <cstdio>

#include "host/dos/boot_environment.h"
#include "host/dos/dirs.h"
#include "host/machine.h"
#include "host/program_guard.h"
#include "launcher/command_line.h"
#include "launcher/home.h"
#include "launcher/installation.h"
#include "launcher/launcher_loop.h"

static int RunTambril(int argc, char** argv) {
  // Options and the terminal are answered before anything else happens.
  launcher::StartCheck check = launcher::CheckStart(argc, argv, launcher::HasTerminal());
  if (!check.start) {
    std::fputs(check.out.c_str(), stdout);
    std::fputs(check.err.c_str(), stderr);
    return check.exitCode;
  }
  host::Machine();
  launcher::SettleHomeEnvironment();
  dos::ApplyBootEnvironment();
  launcher::Installation installation = launcher::OwnInstallation();
  launcher::SetUpHome(launcher::HomeDirectory(dos::CurrentPath()), installation);
  launcher::SetUpSoundDrivers(installation);
  return launcher::RunLauncher();
}

int main(int argc, char** argv) {
  return host::GuardMain("TAMBRIL", [&] { return RunTambril(argc, argv); });
}
