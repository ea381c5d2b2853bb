// What the fuzz targets and the robustness test feed the menu readers.
#pragma once

#include <string_view>

namespace menu {

// Every reader and line-level rewrite of the menu file on one input; aborts
// when one of them breaks the model's limits.
void ExerciseMenuReaders(std::string_view text);
// The settings reader on one input; aborts on a value outside its range.
void ExerciseSettingsReader(std::string_view text);

}  // namespace menu
