// Which 8 x 8 tiles of the framebuffer changed since the last frame was
// sent, so that a frame recomputes and sends only what is new.
#pragma once

#include <vector>

#include "saver/graphics/framebuffer.h"

namespace graphics {

constexpr int kTile = 8;
constexpr int kTileCols = kWidth / kTile;
constexpr int kTileRows = kHeight / kTile;

class ChangeMap {
 public:
  ChangeMap() : changed_(kTileCols * kTileRows, 1) {}
  // Marks the tiles where `now` differs from `previous`, which then becomes
  // a copy of `now`.
  void Compare(const Framebuffer& now, Framebuffer& previous);
  void MarkAll() { changed_.assign(changed_.size(), 1); }
  // True when a pixel of columns x1 to x2, rows y1 to y2 may have changed.
  bool Any(int x1, int y1, int x2, int y2) const;

 private:
  std::vector<unsigned char> changed_;
};

}  // namespace graphics
