// TAMBRILU's entry: the argument names the one tool to run.
#pragma once

namespace calc {

// "-D-" calculator, "-E-" computer numbers, "-F-" general and "-G-"
// scientific conversion tables; anything else is refused. Always 0.
int RunTambrilu(int argc, char** argv);

}  // namespace calc
