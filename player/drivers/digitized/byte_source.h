// The bytes of a sound file as a decoder reads them: from an open file
// through a window (the driver's disk buffer) that is refilled as reading
// goes on, or straight from memory. Reading past the end gives fewer bytes,
// never an error the decoder must handle apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound {

class ByteSource {
 public:
  // An open file read through window[0, windowSize).
  ByteSource(int fd, uint8_t* window, size_t windowSize);
  // Bytes in memory.
  ByteSource(const uint8_t* data, size_t size);

  // Copies up to count bytes; returns how many (fewer at the end).
  size_t Read(void* out, size_t count);
  bool ReadExact(void* out, size_t count) { return Read(out, count) == count; }
  // Little-endian numbers; false at the end.
  bool ReadU8(uint8_t& value);
  bool ReadU16(uint16_t& value);
  bool ReadU24(uint32_t& value);
  bool ReadU32(uint32_t& value);

  uint64_t Position() const { return position_; }
  void Seek(uint64_t position) { position_ = position; }
  void Skip(uint64_t count) { position_ += count; }
  // The size of the whole file (what lengths read from it are held to).
  uint64_t Size() const { return size_; }
  uint64_t Left() const { return position_ < size_ ? size_ - position_ : 0; }

 private:
  bool Refill();

  int fd_ = -1;
  uint8_t* window_ = nullptr;
  size_t windowSize_ = 0;
  const uint8_t* bytes_ = nullptr;  // the window's bytes (the memory itself for memory)
  uint64_t windowStart_ = 0;
  size_t windowFill_ = 0;
  uint64_t position_ = 0;
  uint64_t size_ = 0;
};

}  // namespace sound
