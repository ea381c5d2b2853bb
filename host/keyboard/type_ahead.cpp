/*
 * Keeps keys in arrival order in a flat array with the head at index 0. Push appends, Pop and
 * DropStale remove from the head, and EmptyOut and DropPasted filter through KeepOnly. Removals
 * here adjust typed along with count, because Push tests both.
 */
#include "host/keyboard/type_ahead.h"

#include <algorithm>

namespace host {

void TypeAhead::Push(KeyStroke key, int64_t arrivalMs, bool pasted, bool waitedFor) {
  if (count == kCapacity || (!pasted && typed >= kRoom)) return;
  // A key typed while a paste is still being taken waits for the paste,
  // not for a program that is busy: it is kept as type-ahead.
  bool afterPaste = !pasted && count > typed;
  uint8_t flags = pasted ? kPasted : afterPaste ? kKept : uint8_t{0};
  if (waitedFor && !pasted) flags |= kWaitedFor;
  keys[count++] = {key, flags, arrivalMs};
  if (!pasted) ++typed;
}

template <typename Keep>
void TypeAhead::KeepOnly(Keep keep) {
  uint16_t kept = 0;
  typed = 0;
  for (uint16_t i = 0; i < count; ++i) {
    if (!keep(keys[i])) continue;
    if (!(keys[i].flags & kPasted)) ++typed;
    // Copied only after keep has run, so flags that keep sets on the entry survive.
    keys[kept++] = keys[i];
  }
  count = kept;
}

void TypeAhead::DropStale(int64_t nowMs) {
  uint16_t stale = 0;
  while (stale < count) {
    const Entry& e = keys[stale];
    // Stops at the first exempt or recent key: one from 1000 stays at 1050 and goes at 1051.
    if ((e.flags & (kPasted | kKept | kWaitedFor)) || nowMs - e.arrivalMs <= kGraceMs) break;
    ++stale;
  }
  if (stale == 0) return;
  std::copy(keys + stale, keys + count, keys);
  count = static_cast<uint16_t>(count - stale);
  // The scan stops at pasted keys, so each key dropped was a typed one.
  typed = static_cast<uint8_t>(typed - stale);
}

KeyStroke TypeAhead::Pop() {
  Entry e = keys[0];
  std::copy(keys + 1, keys + count, keys);
  --count;
  if (!(e.flags & kPasted)) --typed;
  lastReadArrival = e.arrivalMs;
  return e.key;
}

void TypeAhead::EmptyOut(int64_t nowMs) {
  KeepOnly([&](Entry& e) {
    // Uses the time Pop stored: after reading a key from 1000, one from 1050 stays however late
    // this runs.
    bool burst = e.arrivalMs - lastReadArrival <= kGraceMs;
    bool fresh = nowMs - e.arrivalMs <= kGraceMs;
    if (!(e.flags & (kPasted | kKept)) && !burst && !fresh) return false;
    e.flags |= kKept;
    return true;
  });
}

void TypeAhead::DropPasted() {
  KeepOnly([](const Entry& e) { return !(e.flags & kPasted); });
}

}  // namespace host
