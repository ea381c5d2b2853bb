/*
 * Folds ASCII case after trimming, so "chess" and "CHESS" match.
 */
#include "shell/menu/menu_file/titles.h"

#include "base/text.h"

namespace menu {

bool SameTitle(std::string_view a, std::string_view b) {
  return base::AsciiUpper(base::TrimBlanks(a)) == base::AsciiUpper(base::TrimBlanks(b));
}

}  // namespace menu
