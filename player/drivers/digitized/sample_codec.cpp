/*
 * Expands each stored sample to a signed 16-bit one, choosing the codec once per call; samples
 * counts single values, not frames, so stereo passes twice its frame count.
 */
#include "player/drivers/digitized/sample_codec.h"

namespace sound {
namespace {

// After the XOR, a set top bit means positive: 0xD5 becomes 0x80 and gives 8, while 0x55 gives -8.
int16_t FromALaw(uint8_t byte) {
  byte ^= 0x55;
  int exponent = (byte >> 4) & 7;
  int mantissa = byte & 15;
  int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return static_cast<int16_t>(byte & 0x80 ? magnitude : -magnitude);
}

// All bits are stored inverted: 0xFF gives 0, and 0x00 gives -32124.
int16_t FromMuLaw(uint8_t byte) {
  byte = static_cast<uint8_t>(~byte);
  int exponent = (byte >> 4) & 7;
  int mantissa = byte & 15;
  int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
  return static_cast<int16_t>(byte & 0x80 ? -magnitude : magnitude);
}

}  // namespace

void DecodeSamples(SampleCodec codec, const uint8_t* in, size_t samples, int16_t* out) {
  switch (codec) {
    case SampleCodec::kUnsigned8:
      // Silence sits at 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
      for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>((in[i] - 128) * 256);
      break;
    case SampleCodec::kSigned16:
      for (size_t i = 0; i < samples; ++i)
        out[i] = static_cast<int16_t>(static_cast<uint16_t>(in[2 * i] | in[2 * i + 1] << 8));
      break;
    case SampleCodec::kALaw:
      for (size_t i = 0; i < samples; ++i) out[i] = FromALaw(in[i]);
      break;
    case SampleCodec::kMuLaw:
      for (size_t i = 0; i < samples; ++i) out[i] = FromMuLaw(in[i]);
      break;
  }
}

}  // namespace sound
