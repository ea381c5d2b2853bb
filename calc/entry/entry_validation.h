// Whether a typed entry of a conversion screen is taken, and why not.
#pragma once

#include <string_view>

namespace calc {

struct TableScreen;

enum class EntryVerdict { kAccepted, kIllegal, kOutOfRange };

struct CheckedEntry {
  EntryVerdict verdict;
  double value;  // the number read, when accepted
};

// The checks every conversion entry passes on Enter: an empty entry, an
// exponent or a number that does not read is illegal; an effective exponent
// beyond 300 is out of range.
CheckedEntry CheckEntry(std::string_view entry);

// CheckEntry, then the limits of the screen's category for an entry in its
// selected row, then, for a formula category, that every row it would compute
// has a value a double can hold.
CheckedEntry CheckTableEntry(const TableScreen& t, std::string_view entry);

}  // namespace calc
