// Starting the calculator and conversions program TAMBRILU on one of its
// tools; it draws over the screen and gives it back when it ends.
#pragma once

#include <string>

namespace utility {

constexpr const char* kCalculatorTool = "-D-";
constexpr const char* kComputerNumbersTool = "-E-";
constexpr const char* kGeneralConversionsTool = "-F-";
constexpr const char* kScientificConversionsTool = "-G-";

// Runs startDir\tambrilu.exe with the tool's argument and waits for it; a
// program that cannot be started is not reported.
void RunCalcTool(const std::string& startDir, const char* tool);

}  // namespace utility
