// libFuzzer target: the wave file decoder on any bytes, read from memory
// and through a small window of a file as the driver reads it. It must end
// (the frames it gives are bounded by the file or by its repeats), never
// read outside the bytes, and give only formats the card can convert.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "player/drivers/digitized/byte_source.h"
#include "player/drivers/digitized/pcm_decoder.h"

namespace {

void Decode(sound::ByteSource& bytes) {
  auto decoder = sound::MakeWavDecoder(bytes);
  if (!decoder->Start()) return;
  std::vector<int16_t> out(512 * sound::kMaxChannels);
  sound::PcmFormat format;
  for (size_t total = 0; total < 4'000'000;) {
    size_t frames = decoder->Decode(out.data(), 512, format);
    if (frames == 0) return;
    if (frames > 512 || format.channels < 1 || format.channels > 2 ||
        format.rate < sound::kMinRate || format.rate > sound::kMaxRate)
      std::abort();
    total += frames;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sound::ByteSource memory(data, size);
  Decode(memory);
  int fd = memfd_create("wav", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data, size) == static_cast<ssize_t>(size)) {
    uint8_t window[37];  // odd, so that values straddle refills
    sound::ByteSource file(fd, window, sizeof window);
    Decode(file);
  }
  close(fd);
  return 0;
}
