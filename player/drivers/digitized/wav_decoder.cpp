// RIFF WAVE files: a "fmt " chunk (PCM of 8 or 16 bits, A-law, mu-law, or
// the extensible form of these), then a "data" chunk; every other chunk a
// real file carries (LIST, fact, cue, bext, ...) is passed over. Lengths
// that run past the end of the file are held to it.
#include <cstring>
#include <vector>

#include "player/drivers/digitized/byte_source.h"
#include "player/drivers/digitized/pcm_decoder.h"
#include "player/drivers/digitized/sample_codec.h"

namespace sound {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagALaw = 6;
constexpr uint16_t kTagMuLaw = 7;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The GUID of an extensible format after its first two bytes (the tag).
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Start walks the chunks and leaves the source at the first data byte; Decode then reads straight
// on from there, so Start must have succeeded first.
class WavDecoder : public PcmDecoder {
 public:
  explicit WavDecoder(ByteSource& bytes) : bytes_(bytes) {}

  bool Start() override {
    char riff[4], wave[4];
    uint32_t riffSize = 0;
    if (!bytes_.ReadExact(riff, 4) || !bytes_.ReadU32(riffSize) || !bytes_.ReadExact(wave, 4) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0)
      return false;
    bool haveFormat = false;
    for (;;) {
      char id[4];
      uint32_t size = 0;
      if (!bytes_.ReadExact(id, 4) || !bytes_.ReadU32(size)) return false;
      // Chunks are padded to an even length, so one of 5 bytes is stepped over as 6. The end is
      // fixed before ReadFormat moves the position, so the later Seek lands on the next chunk
      // however much of this one was read.
      uint64_t end = bytes_.Position() + size + (size & 1);
      if (std::memcmp(id, "fmt ", 4) == 0) {
        if (!ReadFormat(size)) return false;
        haveFormat = true;
      } else if (std::memcmp(id, "data", 4) == 0) {
        // Without a format the frame size is unknown, so data that comes first is refused.
        if (!haveFormat) return false;
        uint64_t length = size < bytes_.Left() ? size : bytes_.Left();
        // A trailing part of a frame is dropped: 10 bytes of 16-bit stereo make 2 frames of 4
        // bytes.
        framesLeft_ = length / frameBytes_;
        return framesLeft_ > 0;
      }
      // Reached only by chunks other than data, so an overlong data chunk still plays while any
      // other overrun ends the search.
      if (end > bytes_.Size()) return false;
      bytes_.Seek(end);
    }
  }

  size_t Decode(int16_t* out, size_t maxFrames, PcmFormat& format) override {
    size_t frames = maxFrames < framesLeft_ ? maxFrames : static_cast<size_t>(framesLeft_);
    raw_.resize(frames * frameBytes_);
    size_t got = bytes_.Read(raw_.data(), raw_.size()) / frameBytes_;
    DecodeSamples(codec_, raw_.data(), got * format_.channels, out);
    // Zeroing the count makes every later call return 0, which callers take as the end.
    framesLeft_ = got < frames ? 0 : framesLeft_ - got;  // a short read is the end
    format = format_;
    return got;
  }

 private:
  // Reads the 16 bytes common to all forms, then 24 more for the extensible one, and sets the
  // codec, format and frame size that Start and Decode divide by.
  bool ReadFormat(uint32_t size) {
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0;
    if (size < 16 || !bytes_.ReadU16(tag) || !bytes_.ReadU16(channels) || !bytes_.ReadU32(rate) ||
        !bytes_.ReadU32(byteRate) || !bytes_.ReadU16(blockAlign) || !bytes_.ReadU16(bits))
      return false;
    if (tag == kTagExtensible) {
      uint16_t extra = 0, validBits = 0;
      uint32_t channelMask = 0;
      uint8_t guid[16];
      if (size < 40 || !bytes_.ReadU16(extra) || !bytes_.ReadU16(validBits) ||
          !bytes_.ReadU32(channelMask) || !bytes_.ReadExact(guid, 16) ||
          std::memcmp(guid + 2, kGuidTail, sizeof kGuidTail) != 0)
        return false;
      // The real tag is the GUID's first two bytes, low byte first: 06 00 gives 6, A-law, which
      // then passes the same checks as a plain tag.
      tag = static_cast<uint16_t>(guid[0] | guid[1] << 8);
    }
    if (tag == kTagPcm && bits == 8) {
      codec_ = SampleCodec::kUnsigned8;
    } else if (tag == kTagPcm && bits == 16) {
      codec_ = SampleCodec::kSigned16;
    } else if (tag == kTagALaw && bits == 8) {
      codec_ = SampleCodec::kALaw;
    } else if (tag == kTagMuLaw && bits == 8) {
      codec_ = SampleCodec::kMuLaw;
    } else {
      return false;
    }
    // The channel limit keeps Decode within the caller's buffer and makes the cast to uint8_t
    // below lossless.
    if (channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate) return false;
    format_ = {rate, static_cast<uint8_t>(channels)};
    frameBytes_ = BytesPerSample(codec_) * channels;
    return true;
  }

  ByteSource& bytes_;
  PcmFormat format_;
  SampleCodec codec_ = SampleCodec::kUnsigned8;
  size_t frameBytes_ = 1;
  uint64_t framesLeft_ = 0;
  std::vector<uint8_t> raw_;
};

}  // namespace

// The decoder keeps only a reference, so bytes must outlive it; DigitizedPlayback::Stop therefore
// destroys the decoder first.
std::unique_ptr<PcmDecoder> MakeWavDecoder(ByteSource& bytes) {
  return std::make_unique<WavDecoder>(bytes);
}

}  // namespace sound
