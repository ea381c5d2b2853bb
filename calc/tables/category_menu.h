// The pop-up pick list of conversion categories.
#pragma once

#include <string>
#include <vector>

namespace calc {

// Items are " NAME " padded with blanks to the longest item.
std::vector<std::string> CategoryItems(int firstCategory, int count);

// Shows the menu with current highlighted; false when left with Esc or the
// right button, true when an item was chosen (current is then that item).
bool CategoryMenu(const std::string& title, const std::vector<std::string>& items, int& current);

}  // namespace calc
