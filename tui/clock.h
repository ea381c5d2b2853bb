// The clock and date line on row 1.
#pragma once

#include <string>

namespace tui {

void ShowClock();
std::string TimeText();
std::string DateText();

}  // namespace tui
