// libFuzzer target: the wave file decoder on any bytes (decoder_fuzz.h).
#include "tests/player/fuzz/decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::DecodeEveryWay(sound::MakeWavDecoder, data, size);
}
