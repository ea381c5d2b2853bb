/*
 * Compares two frames row by row into one flag per tile, which Any then looks up for a pixel
 * rectangle; the flags hold until the next Compare or MarkAll.
 */
#include "saver/graphics/screen/change_map.h"

#include <algorithm>
#include <cstring>

namespace graphics {

void ChangeMap::Compare(const Framebuffer& now, Framebuffer& previous) {
  changed_.assign(changed_.size(), 0);
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* a = now.Row(y);
    const uint8_t* b = previous.Row(y);
    if (std::memcmp(a, b, kWidth) == 0) continue;
    for (int tile = 0; tile < kTileCols; ++tile)
      if (std::memcmp(a + tile * kTile, b + tile * kTile, kTile) != 0)
        changed_[(y / kTile) * kTileCols + tile] = 1;
  }
  previous = now;
}

bool ChangeMap::Any(int x1, int y1, int x2, int y2) const {
  // Clamped before the division, so that tile indexes stay in the grid: columns 636 to 700 look up
  // tile 79 alone.
  x1 = std::max(x1, 0) / kTile;
  y1 = std::max(y1, 0) / kTile;
  x2 = std::min(x2, kMaxX) / kTile;
  y2 = std::min(y2, kMaxY) / kTile;
  for (int ty = y1; ty <= y2; ++ty)
    for (int tx = x1; tx <= x2; ++tx)
      if (changed_[ty * kTileCols + tx]) return true;
  return false;
}

}  // namespace graphics
