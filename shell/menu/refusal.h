// The shell's refusal message: a white-on-red window with a shadow over rows
// 11 to 13, one beep, the text centred on row 12, closed by a key or click.
#pragma once

#include <cstdint>
#include <string>

#include "base/colours.h"

namespace menu {

void ShowRefusal(const std::string& text, int x1 = 16, int x2 = 64, uint8_t colour = base::kWhite);

}  // namespace menu
