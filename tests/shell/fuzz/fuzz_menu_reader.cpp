// libFuzzer target: the menu file readers and rewrites on any bytes.
#include <cstddef>
#include <cstdint>

#include "tests/shell/fuzz/reader_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  menu::ExerciseMenuReaders({reinterpret_cast<const char*>(data), size});
  return 0;
}
