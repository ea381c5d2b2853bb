// TAMBRILM: the menu shell, started by the launcher in the home directory.
#include "shell/menu/shell_main.h"

int main() { return menu::RunShell(); }
