// The BIOS type-ahead buffer on this host. Each key keeps its time of
// arrival, so that emptying the buffer drops only the keys that have waited
// longer than a short grace, never those that came in one burst with the key
// just read; a key that waited past the grace before it was read at all was
// pressed while the program was busy, and is dropped too.
//
// A key that came while the program waited for input (read by a wait with a
// timeout that found the queue empty) was not typed while it was busy: the
// time until the program looks at it again is not held against it, so that
// a machine slow to give the program the processor back loses no key.
//
// Pasted keys (a bracketed paste into a line editor) are exempt from both
// rules and from the typed keys' room; they are dropped when the line editor
// that takes them ends (DropPasted). A key typed behind a paste waits for it,
// and is kept too.
//
// As the BIOS buffer, it belongs to the machine, not to one program: the
// rest of a burst read by a program that ends is there for its parent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/keyboard/key_decoder.h"

namespace host {

struct TypeAhead {
  static constexpr int64_t kGraceMs = 50;  // a person's quickest keystroke interval
  static constexpr size_t kRoom = 15;      // typed keys, as the BIOS buffer
  static constexpr size_t kCapacity = 512;

  // A key that arrived at `arrivalMs` (monotonic milliseconds); `waitedFor`
  // when it came while the program waited for input.
  void Push(KeyStroke key, int64_t arrivalMs, bool pasted, bool waitedFor = false);
  bool Empty() const { return count == 0; }
  // The key at the head came in a paste.
  bool HeadPasted() const { return count > 0 && (keys[0].flags & kPasted); }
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
  void Clear() { count = 0; }

  static constexpr uint8_t kPasted = 1, kKept = 2, kWaitedFor = 4;
  struct Entry {
    KeyStroke key;
    uint8_t flags;
    int64_t arrivalMs;
  };
  // Plain data, so that it lives in the machine segment: the keys in order.
  Entry keys[kCapacity];
  uint16_t count;
  uint8_t typed;            // keys not pasted
  int64_t lastReadArrival;  // of the key read last (0: long ago)

 private:
  template <typename Keep>
  void KeepOnly(Keep keep);
};

}  // namespace host
