/*
 * Turns the raw bytes of a dumped screen into cells.
 */
#include "tests/harness/screen_dump.h"

#include <cstdint>

#include "tests/harness/whole_file.h"

namespace harness {

std::vector<host::Cell> ReadScreenDump(const std::string& path) {
  std::string bytes = ReadWhole(path);
  // An odd last byte is ignored, and no bytes give no cells.
  std::vector<host::Cell> cells(bytes.size() / 2);
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = {static_cast<uint8_t>(bytes[2 * i]), static_cast<uint8_t>(bytes[2 * i + 1])};
  return cells;
}

}  // namespace harness
