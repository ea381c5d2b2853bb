// Exchanging two group sections of TAMBRIL.MNU, each taking the other's
// letter, through the temporary files "tambril1.$$$" to "tambril3.$$$".
#pragma once

#include <string>
#include <vector>

namespace menu {

// The three parts of the file: the first group's section retagged with the
// second tag, the second's retagged with the first, and every other line.
struct SwapParts {
  std::vector<std::string> first;
  std::vector<std::string> second;
  std::vector<std::string> rest;
};

SwapParts SplitForSwap(const std::vector<std::string>& lines, const std::string& firstTag,
                       const std::string& secondTag);
// `rest` with the two retagged sections put in at their new letters.
std::vector<std::string> MergeSwapped(const std::vector<std::string>& rest,
                                      const std::vector<std::string>& atFirst,
                                      const std::vector<std::string>& atSecond,
                                      const std::string& firstTag, const std::string& secondTag);

// Swaps the sections tagged `firstTag` and `secondTag` (the earlier letter
// first) and replaces the file; `commandCode` := 173, `entryNo` := 1. The DOS
// error of a file operation that failed (TAMBRIL.MNU then stays as it was),
// else 0.
int SwapGroups(const std::string& firstTag, const std::string& secondTag);

}  // namespace menu
