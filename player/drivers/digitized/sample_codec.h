// The sample encodings of digitized sound files and their decoding into
// 16-bit samples: 8-bit unsigned and 16-bit signed little-endian PCM, and
// the A-law and mu-law of telephony (ITU-T G.711).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound {

enum class SampleCodec : uint8_t { kUnsigned8, kSigned16, kALaw, kMuLaw };

constexpr size_t BytesPerSample(SampleCodec codec) {
  return codec == SampleCodec::kSigned16 ? 2 : 1;
}

void DecodeSamples(SampleCodec codec, const uint8_t* in, size_t samples, int16_t* out);

}  // namespace sound
