// TAMBRILS: the program around the clock screen saver.
#pragma once

namespace saver {

// Checks the argument ("-A-"), saves the text screen, starts graphics,
// runs the saver until a key or a click, and gives the text screen back.
// Always 0.
int RunTambrils(int argc, char** argv);

}  // namespace saver
