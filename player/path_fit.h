// Paths of up to 255 characters shown in windows built for 80: the front of
// the path gives way to "..." so that the line stays inside its window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace player {

// Where a text of a length starts when written centred.
using Placement = std::function<int(int length)>;
Placement CenteredIn(int x1, int x2);  // as tui::WriteCenteredIn places it
Placement CenteredOnRow();             // as tui::WriteCentered places it

// prefix + path + suffix, the path shortened at its front when the whole,
// placed as `place` says, would reach outside the columns first to last.
std::string FitPathLine(std::string_view prefix, std::string_view path, std::string_view suffix,
                        int first, int last, const Placement& place);

}  // namespace player
