// TAMBRILD: the sound player.
#include "player/tambrild.h"

int main(int argc, char** argv) { return player::RunTambrild(argc, argv); }
