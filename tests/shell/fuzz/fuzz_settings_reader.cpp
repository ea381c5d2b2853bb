// libFuzzer target: the TAMBRIL.INI reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "tests/shell/fuzz/reader_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  menu::ExerciseSettingsReader({reinterpret_cast<const char*>(data), size});
  return 0;
}
