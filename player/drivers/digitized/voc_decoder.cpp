// Creative voice files: a 26-byte header, then blocks of a type byte and a
// 24-bit length. Sound comes from blocks 1 (sound data, its rate a time
// constant), 2 (more of the same), 3 (silence), 8 (the stereo or high-rate
// form of the next block 1) and 9 (sound data of any rate, bits and
// channels); blocks 6 and 7 repeat what lies between them. Markers, texts
// and unknown blocks are passed over, and block lengths are held to the file.
#include <cstring>
#include <vector>

#include "player/drivers/digitized/byte_source.h"
#include "player/drivers/digitized/pcm_decoder.h"
#include "player/drivers/digitized/sample_codec.h"

namespace sound {
namespace {

constexpr char kMagic[] = "Creative Voice File\x1A";
constexpr size_t kMagicSize = sizeof kMagic - 1;
constexpr uint16_t kHeaderSize = 26;
constexpr uint16_t kEndless = 0xFFFF;

enum BlockType : uint8_t {
  kTerminator = 0,
  kSoundData = 1,
  kSoundContinue = 2,
  kSilence = 3,
  kMarker = 4,
  kText = 5,
  kRepeatStart = 6,
  kRepeatEnd = 7,
  kExtended = 8,
  kNewSoundData = 9,
};

// A rate from the one-byte time constant of blocks 1 and 3.
uint32_t RateOfTimeConstant(uint8_t tc) { return 1000000u / (256u - tc); }

// Codes of the sample packing of blocks 1 and 8, and the codec of block 9.
bool CodecOfPacking(uint16_t packing, SampleCodec& codec) {
  switch (packing) {
    case 0:
      codec = SampleCodec::kUnsigned8;
      return true;
    case 4:
      codec = SampleCodec::kSigned16;
      return true;
    case 6:
      codec = SampleCodec::kALaw;
      return true;
    case 7:
      codec = SampleCodec::kMuLaw;
      return true;
    default:
      return false;  // the ADPCM packings are not played
  }
}

bool Playable(const PcmFormat& f) {
  return f.channels >= 1 && f.channels <= kMaxChannels && f.rate >= kMinRate && f.rate <= kMaxRate;
}

class VocDecoder : public PcmDecoder {
 public:
  explicit VocDecoder(ByteSource& bytes) : bytes_(bytes) {}

  bool Start() override {
    char magic[kMagicSize];
    uint16_t offset = 0, version = 0, check = 0;
    if (!bytes_.ReadExact(magic, kMagicSize) || std::memcmp(magic, kMagic, kMagicSize) != 0 ||
        !bytes_.ReadU16(offset) || !bytes_.ReadU16(version) || !bytes_.ReadU16(check))
      return false;
    if (offset < kHeaderSize || offset >= bytes_.Size()) return false;
    bytes_.Seek(offset);
    return NextPiece();
  }

  size_t Decode(int16_t* out, size_t maxFrames, PcmFormat& format) override {
    while (piece_.frames == 0) {
      if (!NextPiece()) return 0;
    }
    size_t frames = maxFrames < piece_.frames ? maxFrames : static_cast<size_t>(piece_.frames);
    format = piece_.format;
    if (piece_.silence) {
      std::memset(out, 0, frames * format.channels * sizeof(int16_t));
    } else {
      size_t frameBytes = BytesPerSample(piece_.codec) * format.channels;
      raw_.resize(frames * frameBytes);
      frames = bytes_.Read(raw_.data(), raw_.size()) / frameBytes;
      DecodeSamples(piece_.codec, raw_.data(), frames * format.channels, out);
      if (frames == 0) piece_.frames = 0;  // the file ends inside the block
    }
    piece_.frames -= frames;
    framesPlayed_ += frames;
    return frames;
  }

 private:
  struct Piece {
    PcmFormat format;
    SampleCodec codec = SampleCodec::kUnsigned8;
    bool silence = false;
    uint64_t frames = 0;
  };
  struct Extended {
    bool pending = false;
    PcmFormat format;
    uint16_t packing = 0;
  };

  // Reads blocks up to the next one that plays; false at the end.
  bool NextPiece() {
    for (;;) {
      piece_.frames = 0;
      if (pieceEnd_ != 0) bytes_.Seek(pieceEnd_);
      pieceEnd_ = 0;
      uint8_t type = kTerminator;
      uint32_t size = 0;
      if (!bytes_.ReadU8(type) || type == kTerminator || !bytes_.ReadU24(size)) return false;
      uint64_t start = bytes_.Position();
      uint64_t end = start + (size < bytes_.Left() ? size : bytes_.Left());
      pieceEnd_ = end;
      if (ReadBlock(type, end - start) && piece_.frames > 0) return true;
    }
  }

  // Reads the block's head; sets piece_ when it carries sound.
  bool ReadBlock(uint8_t type, uint64_t size) {
    switch (type) {
      case kSoundData:
        return ReadSoundData(size);
      case kSoundContinue:
        if (!lastSound_.format.rate) return false;
        return SetSound(lastSound_.format, lastSound_.codec, size);
      case kSilence:
        return ReadSilence(size);
      case kRepeatStart:
        return ReadRepeatStart(size);
      case kRepeatEnd:
        EndRepeat();
        return false;
      case kExtended:
        return ReadExtended(size);
      case kNewSoundData:
        return ReadNewSoundData(size);
      default:  // markers, texts and blocks of no known meaning
        return false;
    }
  }

  bool ReadSoundData(uint64_t size) {
    uint8_t tc = 0, packing = 0;
    if (size < 2 || !bytes_.ReadU8(tc) || !bytes_.ReadU8(packing)) return false;
    PcmFormat format{RateOfTimeConstant(tc), 1};
    uint16_t code = packing;
    if (extended_.pending) {  // block 8 stands for this block's own settings
      format = extended_.format;
      code = extended_.packing;
      extended_.pending = false;
    }
    SampleCodec codec;
    if (!CodecOfPacking(code, codec) || !Playable(format)) return false;
    return SetSound(format, codec, size - 2);
  }

  bool ReadNewSoundData(uint64_t size) {
    uint32_t rate = 0, reserved = 0;
    uint8_t bits = 0, channels = 0;
    uint16_t codecCode = 0;
    if (size < 12 || !bytes_.ReadU32(rate) || !bytes_.ReadU8(bits) || !bytes_.ReadU8(channels) ||
        !bytes_.ReadU16(codecCode) || !bytes_.ReadU32(reserved))
      return false;
    SampleCodec codec;
    PcmFormat format{rate, channels};
    if (!CodecOfPacking(codecCode, codec) || !Playable(format)) return false;
    if (bits != BytesPerSample(codec) * 8) return false;
    return SetSound(format, codec, size - 12);
  }

  bool ReadSilence(uint64_t size) {
    uint16_t length = 0;
    uint8_t tc = 0;
    if (size < 3 || !bytes_.ReadU16(length) || !bytes_.ReadU8(tc)) return false;
    PcmFormat format{RateOfTimeConstant(tc), 1};
    if (!Playable(format)) return false;
    piece_ = {format, SampleCodec::kUnsigned8, true, uint64_t{length} + 1};
    return true;
  }

  bool ReadExtended(uint64_t size) {
    uint16_t tc = 0;
    uint8_t packing = 0, mode = 0;
    if (size < 4 || !bytes_.ReadU16(tc) || !bytes_.ReadU8(packing) || !bytes_.ReadU8(mode))
      return false;
    if (mode >= kMaxChannels) return false;  // 0 mono, 1 stereo
    auto channels = static_cast<uint8_t>(mode + 1);
    extended_ = {true, {256000000u / (65536u - tc) / channels, channels}, packing};
    return false;
  }

  bool ReadRepeatStart(uint64_t size) {
    uint16_t count = 0;
    if (size < 2 || !bytes_.ReadU16(count)) return false;
    repeat_ = {true, pieceEnd_, count, framesPlayed_};
    return false;
  }

  // Back to the repeat's start while passes are left, but never round a
  // pass that played nothing: it would loop for ever.
  void EndRepeat() {
    if (!repeat_.active) return;
    bool played = framesPlayed_ > repeat_.framesAtStart;
    bool again = repeat_.count == kEndless || repeat_.count > 0;
    if (!played || !again) {
      repeat_.active = false;
      return;
    }
    if (repeat_.count != kEndless) --repeat_.count;
    repeat_.framesAtStart = framesPlayed_;
    pieceEnd_ = repeat_.start;
  }

  bool SetSound(const PcmFormat& format, SampleCodec codec, uint64_t dataBytes) {
    piece_ = {format, codec, false, dataBytes / (BytesPerSample(codec) * format.channels)};
    lastSound_ = piece_;
    return true;
  }

  struct Repeat {
    bool active = false;
    uint64_t start = 0;
    uint16_t count = 0;
    uint64_t framesAtStart = 0;
  };

  ByteSource& bytes_;
  Piece piece_;
  Piece lastSound_;
  Extended extended_;
  Repeat repeat_;
  uint64_t pieceEnd_ = 0;  // where the block being played ends
  uint64_t framesPlayed_ = 0;
  std::vector<uint8_t> raw_;
};

}  // namespace

std::unique_ptr<PcmDecoder> MakeVocDecoder(ByteSource& bytes) {
  return std::make_unique<VocDecoder>(bytes);
}

}  // namespace sound
