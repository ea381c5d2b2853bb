// What the fuzz targets of the digitized decoders share: the bytes decoded
// from memory and again through a small window of a file, as the driver
// reads them. A decoder must end (the frames it gives are bounded by the
// file or by its repeats), never read outside the bytes, and give only
// formats the card can convert.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "player/drivers/digitized/byte_source.h"
#include "player/drivers/digitized/pcm_decoder.h"

namespace fuzz {

using MakeDecoder = std::unique_ptr<sound::PcmDecoder> (*)(sound::ByteSource&);

inline void Decode(MakeDecoder make, sound::ByteSource& bytes) {
  auto decoder = make(bytes);
  if (!decoder->Start()) return;
  std::vector<int16_t> out(512 * sound::kMaxChannels);
  sound::PcmFormat format;
  // An endless repeat of real sound is endless by design: stop counting there.
  for (size_t total = 0; total < 4'000'000;) {
    size_t frames = decoder->Decode(out.data(), 512, format);
    if (frames == 0) return;
    if (frames > 512 || format.channels < 1 || format.channels > 2 ||
        format.rate < sound::kMinRate || format.rate > sound::kMaxRate)
      std::abort();
    total += frames;
  }
}

inline int DecodeEveryWay(MakeDecoder make, const uint8_t* data, size_t size) {
  sound::ByteSource memory(data, size);
  Decode(make, memory);
  int fd = memfd_create("sound", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data, size) == static_cast<ssize_t>(size)) {
    uint8_t window[37];  // odd, so that values straddle refills
    sound::ByteSource file(fd, window, sizeof window);
    Decode(make, file);
  }
  close(fd);
  return 0;
}

}  // namespace fuzz
