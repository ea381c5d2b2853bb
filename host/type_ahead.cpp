/*
 * Queues keystrokes in order of arrival and decides by their age which ones a reader still gets.
 * The methods share typed_, the count of keys not pasted, which must change with the queue because
 * Push measures both rooms by it.
 */
#include "host/type_ahead.h"

namespace host {

void TypeAhead::Push(KeyStroke key, int64_t arrivalMs, bool pasted) {
  if (pasted ? keys_.size() - typed_ >= kPasteRoom : typed_ >= kRoom) return;
  keys_.push_back({key, arrivalMs, pasted, false});
  if (!pasted) ++typed_;
}

void TypeAhead::DropStale(int64_t nowMs) {
  while (!keys_.empty()) {
    const Entry& e = keys_.front();
    if (e.pasted || e.kept || nowMs - e.arrivalMs <= kGraceMs) return;
    keys_.pop_front();
    --typed_;
  }
}

KeyStroke TypeAhead::Pop() {
  Entry e = keys_.front();
  keys_.pop_front();
  if (!e.pasted) --typed_;
  lastReadArrival_ = e.arrivalMs;
  return e.key;
}

void TypeAhead::EmptyOut(int64_t nowMs) {
  std::deque<Entry> kept;
  typed_ = 0;
  for (Entry& e : keys_) {
    // Before the first read lastReadArrival_ is hugely negative, so no key counts as part of a
    // burst, and the subtraction does not overflow.
    bool burst = e.arrivalMs - lastReadArrival_ <= kGraceMs;
    bool fresh = nowMs - e.arrivalMs <= kGraceMs;
    if (!e.pasted && !e.kept && !burst && !fresh) continue;
    e.kept = true;
    if (!e.pasted) ++typed_;
    kept.push_back(e);
  }
  keys_.swap(kept);
}

void TypeAhead::DropPasted() {
  std::deque<Entry> typed;
  for (const Entry& e : keys_)
    if (!e.pasted) typed.push_back(e);
  keys_.swap(typed);
}

void TypeAhead::Clear() {
  keys_.clear();
  typed_ = 0;
}

}  // namespace host
