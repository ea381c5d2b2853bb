/*
 * Cuts a path from its front until the line built around it fits a column range. The caller's
 * Placement gives the start column for each length tried, so the fit depends on where the text
 * will stand.
 */
#include "player/path_fit.h"

#include <algorithm>

namespace player {
namespace {

constexpr std::string_view kEllipsis = "...";

bool Fits(int length, int first, int last, const Placement& place) {
  int start = place(length);
  return start >= first && start + length - 1 <= last;
}

}  // namespace

Placement CenteredIn(int x1, int x2) {
  return [x1, x2](int length) {
    int width = x2 - x1 + 1;
    // A text as wide as the window or wider starts at x1.
    return length < width ? x1 + (width - length) / 2 : x1;
  };
}

Placement CenteredOnRow() {
  return [](int length) { return std::max(1, 40 - length / 2); };
}

std::string FitPathLine(std::string_view prefix, std::string_view path, std::string_view suffix,
                        int first, int last, const Placement& place) {
  auto whole = [&](std::string_view shown) {
    return std::string(prefix) + std::string(shown) + std::string(suffix);
  };
  std::string line = whole(path);
  if (Fits(static_cast<int>(line.size()), first, last, place)) return line;
  // Keeps size - 1 trailing characters first, then one fewer each pass, so the first fit is the
  // longest.
  for (size_t keep = path.size(); keep-- > 0;) {
    std::string shown = std::string(kEllipsis) + std::string(path.substr(path.size() - keep));
    line = whole(shown);
    if (Fits(static_cast<int>(line.size()), first, last, place)) return line;
  }
  // Returned even when it is too wide.
  return whole(kEllipsis);
}

}  // namespace player
