// The BIOS type-ahead buffer on this host. Each key keeps its time of
// arrival, so that emptying the buffer drops only the keys that have waited
// longer than a short grace, never those that came in one burst with the key
// just read; a key that waited past the grace before it was read at all was
// pressed while the program was busy, and is dropped too.
//
// Pasted keys (a bracketed paste into a line editor) are exempt from both
// rules and from the buffer's room; they are dropped only when the line
// editor that takes them ends (DropPasted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "host/key_decoder.h"

namespace host {

class TypeAhead {
 public:
  static constexpr int64_t kGraceMs = 50;  // a person's quickest keystroke interval
  static constexpr size_t kRoom = 15;      // the BIOS buffer's
  static constexpr size_t kPasteRoom = 4096;

  // A key that arrived at `arrivalMs` (monotonic milliseconds).
  void Push(KeyStroke key, int64_t arrivalMs, bool pasted);
  bool Empty() const { return keys_.empty(); }
  // Drops the keys at the head that waited past the grace unread, unless an
  // emptying kept them.
  void DropStale(int64_t nowMs);
  // Takes the key at the head (the buffer must not be empty).
  KeyStroke Pop();
  // Empties the buffer as a wait ends: keeps pasted keys, the keys of the
  // burst of the key just read and the keys that have not waited past the
  // grace; those it keeps are the program's type-ahead from then on.
  void EmptyOut(int64_t nowMs);
  void DropPasted();
  void Clear();

 private:
  struct Entry {
    KeyStroke key;
    int64_t arrivalMs;
    bool pasted;
    bool kept;
  };
  std::deque<Entry> keys_;
  int64_t lastReadArrival_ = INT64_MIN / 2;  // of the key read last
  size_t typed_ = 0;                         // keys that are not pasted
};

}  // namespace host
