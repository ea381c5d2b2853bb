// TAMBRILM: the menu shell, started by the launcher in the home directory.
#include "shell/menu/shell_main.h"
#include "shell/utility/viewer/viewer_parts.h"

int main() {
  utility::AttachViewerParts();
  return menu::RunShell();
}
