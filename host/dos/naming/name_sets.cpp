/*
 * Finds repeated names in a list and keeps a hash table of names in use. In both, NameHash only
 * narrows the candidates and comparing the strings decides, so a collision costs time but not
 * correctness. Insert, Erase and Contains all locate a name through Probe.
 */
#include "host/dos/naming/name_sets.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace dos {

uint64_t NameHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<bool> UniqueNames(const std::vector<std::string>& names) {
  std::vector<std::pair<uint64_t, uint32_t>> byHash(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    byHash[i] = {NameHash(names[i]), static_cast<uint32_t>(i)};
  }
  std::sort(byHash.begin(), byHash.end());
  std::vector<bool> unique(names.size(), true);
  for (size_t first = 0; first < byHash.size();) {
    size_t last = first + 1;
    while (last < byHash.size() && byHash[last].first == byHash[first].first) ++last;
    // Different names may share a hash and lie between equal ones, so all pairs of the run are
    // compared, not just neighbours.
    for (size_t a = first; a < last; ++a) {
      for (size_t b = first; b < last; ++b) {
        if (a != b && names[byHash[a].second] == names[byHash[b].second]) {
          unique[byHash[a].second] = false;
        }
      }
    }
    first = last;
  }
  return unique;
}

// A power of two lets Probe wrap with a mask: 100 expected names give bit_ceil(216), 256 slots.
TakenNames::TakenNames(size_t expected) : slots_(std::bit_ceil(2 * expected + 16), kEmpty) {}

size_t TakenNames::Probe(std::string_view name, uint64_t h) const {
  size_t mask = slots_.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    size_t slot = slots_[i];
    if (slot == kEmpty) return i;
    if (slot != kErased && names_[slot - 1] == name) return i;
  }
}

bool TakenNames::Contains(std::string_view name) const {
  return slots_[Probe(name, NameHash(name))] != kEmpty;
}

void TakenNames::Insert(const std::string& name) {
  uint64_t h = NameHash(name);
  if (slots_[Probe(name, h)] != kEmpty) return;
  // Every name ever inserted counts, so that at least half the slots stay
  // empty and a probe always ends.
  if (2 * (names_.size() + 1) > slots_.size()) Grow();
  names_.push_back(name);
  erased_.push_back(false);
  // The size after the push is index + 1, so the first name is stored as 1 and 0 stays free for
  // kEmpty.
  Place(h, names_.size());
}

void TakenNames::Erase(std::string_view name) {
  size_t i = Probe(name, NameHash(name));
  if (slots_[i] == kEmpty) return;
  erased_[slots_[i] - 1] = true;
  slots_[i] = kErased;  // later names of the same probe run stay found
}

// Compares no names, so the name must not be in the table yet; may reuse an erased slot.
void TakenNames::Place(uint64_t h, size_t index) {
  size_t mask = slots_.size() - 1;
  size_t i = h & mask;
  while (slots_[i] != kEmpty && slots_[i] != kErased) i = (i + 1) & mask;
  slots_[i] = index;
}

void TakenNames::Grow() {
  slots_.assign(slots_.size() * 2, kEmpty);
  // Erased names get no slot again but stay in names_, which keeps the other indexes valid.
  for (size_t k = 0; k < names_.size(); ++k) {
    if (!erased_[k]) Place(NameHash(names_[k]), k + 1);
  }
}

}  // namespace dos
