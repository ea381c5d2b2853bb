// TAMBRILU: the calculator and conversions program.
#include "calc/tambrilu.h"

int main(int argc, char** argv) { return calc::RunTambrilu(argc, argv); }
