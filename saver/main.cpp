// TAMBRILS: the clock screen saver.
#include "host/program_guard.h"
#include "saver/tambrils.h"

int main(int argc, char** argv) {
  return host::GuardMain("TAMBRILS", [&] { return saver::RunTambrils(argc, argv); });
}
