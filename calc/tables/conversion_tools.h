// The four tools of TAMBRILU.
#pragma once

#include <string>

namespace calc {

void RunScientificTables();  // "-G-": categories 1 to 12
void RunGeneralTables();     // "-F-": categories 13 to 20
void RunComputerNumbers();   // "-E-"
// The roman-numeral category of the general tables.
void RunRomanScreen(const std::string& titleWord);

// Opens one category of the tables and runs its screen until Esc.
void RunCategory(int category, const std::string& titleWord);

}  // namespace calc
