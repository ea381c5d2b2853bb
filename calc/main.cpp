// TAMBRILU: the calculator and conversions program.
#include "calc/tambrilu.h"
#include "host/program_guard.h"

int main(int argc, char** argv) {
  return host::GuardMain("TAMBRILU", [&] { return calc::RunTambrilu(argc, argv); });
}
