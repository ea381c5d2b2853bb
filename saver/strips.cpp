/*
 * Keeps saved images in numbered places and draws each back by exclusive-or, emptying its place
 * afterwards so that a second call draws nothing; an image without pixels marks an empty place.
 */
#include "saver/strips.h"

#include <algorithm>

namespace saver {
namespace {

bool IsLive(const graphics::Image& image) { return !image.pixels.empty(); }

}  // namespace

void StripQueue::Prime(const graphics::Canvas& c) {
  for (graphics::Image& slot : slots_) slot = {};
  // Places 0 and 63 of the 64 stay empty; the first step is 63, which fills place 63 and puts back
  // place 1.
  for (int i = 1; i <= kStripDelay; ++i) Save(i, graphics::GetImage(c, 0, 0, 0, 0));
}

void StripQueue::PutBack(graphics::Canvas& c, int index, int x, int y) {
  graphics::Image& strip = Slot(index);
  if (!IsLive(strip)) return;
  graphics::PutImage(c, x, y, strip, graphics::PutMode::kXor);
  strip = {};
}

int StripQueue::Live() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), IsLive));
}

void TurnStack::Save(int j, graphics::Image strip) {
  if (j < 1) return;
  // Entries skipped by the growth hold no pixels, so PutBack and Live pass over them.
  if (entries_.size() < static_cast<size_t>(j)) entries_.resize(static_cast<size_t>(j));
  entries_[static_cast<size_t>(j - 1)] = std::move(strip);
}

void TurnStack::PutBack(graphics::Canvas& c, int j, int x, int y) {
  if (j < 1 || static_cast<size_t>(j) > entries_.size()) return;
  graphics::Image& entry = entries_[static_cast<size_t>(j - 1)];
  if (!IsLive(entry)) return;
  graphics::PutImage(c, x, y, entry, graphics::PutMode::kXor);
  entry = {};
}

int TurnStack::Live() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), IsLive));
}

}  // namespace saver
