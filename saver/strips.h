// The saved pixel rows that the moving panel puts back behind itself: the
// strip queue (a row saved at step i goes back at step i + 62) and the
// turn-around stack (rows saved at the end of a descent, put back at the
// start of the next ascent).
#pragma once

#include <array>
#include <vector>

#include "saver/graphics/image.h"

namespace saver {

// Steps between saving a row and putting it back.
constexpr int kStripDelay = 62;

class StripQueue {
 public:
  // Fills places 1 to 62 with one-pixel placeholders taken at the origin,
  // dropping whatever was queued.
  void Prime(const graphics::Canvas& c);
  void Save(int index, graphics::Image strip) { Slot(index) = std::move(strip); }
  // Puts the strip back with exclusive-or and releases it; nothing for a
  // released place.
  void PutBack(graphics::Canvas& c, int index, int x, int y);
  void Release(int index) { Slot(index) = {}; }
  int Live() const;

 private:
  graphics::Image& Slot(int index) { return slots_[static_cast<unsigned>(index) % slots_.size()]; }
  std::array<graphics::Image, kStripDelay + 2> slots_;
};

class TurnStack {
 public:
  // Entry j, counted from 1.
  void Save(int j, graphics::Image strip);
  void PutBack(graphics::Canvas& c, int j, int x, int y);
  void Clear() { entries_.clear(); }
  int Live() const;

 private:
  std::vector<graphics::Image> entries_;
};

}  // namespace saver
