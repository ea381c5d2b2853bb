// Sets of names for folders of any size, by a 64-bit hash of each name:
// which names of a list occur in it only once (the hashes sorted, then the
// names of equal hashes compared), and the DOS names given so far in a
// folder (an open-addressing table of hashes pointing at the names).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

uint64_t NameHash(std::string_view name);

// For each name, whether no other name of the list is equal to it.
std::vector<bool> UniqueNames(const std::vector<std::string>& names);

class TakenNames {
 public:
  explicit TakenNames(size_t expected);
  bool Contains(std::string_view name) const;
  void Insert(const std::string& name);
  void Erase(std::string_view name);

 private:
  static constexpr size_t kEmpty = 0;
  static constexpr size_t kErased = SIZE_MAX;
  // The slot holding name, or the slot where a search for it ends (empty).
  size_t Probe(std::string_view name, uint64_t h) const;
  void Place(uint64_t h, size_t index);
  void Grow();
  std::vector<size_t> slots_;  // kEmpty, kErased, or index + 1 into names_
  std::vector<std::string> names_;
  std::vector<bool> erased_;  // by index into names_
};

}  // namespace dos
