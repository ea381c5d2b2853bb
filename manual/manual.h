// The manual TAMBRIL.DOC as the system installs it: DOS text in code page
// 437 with CR LF line ends.
#pragma once

#include <string_view>

namespace manual {

std::string_view ManualText();

}  // namespace manual
