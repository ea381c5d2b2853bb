// Replacing %0 to %9, %VAR% and %% in a line of a batch file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/command/environment.h"

namespace command {

// `params` holds %0, %1, ... as they stand after any SHIFT. A parameter or
// variable that is not there becomes empty; a lone "%" is dropped.
std::string ExpandBatchLine(std::string_view line, const std::vector<std::string>& params,
                            const Environment& env);

}  // namespace command
