// TAMBRILD: the sound player.
#include "host/program_guard.h"
#include "player/tambrild.h"

int main(int argc, char** argv) {
  return host::GuardMain("TAMBRILD", [&] { return player::RunTambrild(argc, argv); });
}
