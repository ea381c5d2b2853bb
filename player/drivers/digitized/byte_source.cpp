/*
 * Reads a file or a block of memory through one window of bytes. Seek and Skip only move
 * position_; Read copies while it lies inside the window and calls Refill when it does not. Memory
 * is a window that covers everything, with no descriptor to refill from.
 */
#include "player/drivers/digitized/byte_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sound {

ByteSource::ByteSource(int fd, uint8_t* window, size_t windowSize)
    : fd_(fd), window_(window), windowSize_(windowSize), bytes_(window) {
  // If the size cannot be had it stays 0, and Refill then treats the file as ended.
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) size_ = static_cast<uint64_t>(st.st_size);
}

ByteSource::ByteSource(const uint8_t* data, size_t size)
    : bytes_(data), windowFill_(size), size_(size) {}

bool ByteSource::Refill() {
  if (fd_ < 0 || window_ == nullptr || windowSize_ == 0 || position_ >= size_) return false;
  ssize_t got;
  do {
    // pread leaves the descriptor's own offset alone. It may return less than a full window, which
    // Read makes up by looping.
    got = pread(fd_, window_, windowSize_, static_cast<off_t>(position_));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  windowStart_ = position_;
  windowFill_ = static_cast<size_t>(got);
  return true;
}

size_t ByteSource::Read(void* out, size_t count) {
  auto* to = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < count) {
    bool inside = position_ >= windowStart_ && position_ < windowStart_ + windowFill_;
    if (!inside && !Refill()) break;
    size_t offset = static_cast<size_t>(position_ - windowStart_);
    // With 1 byte left in the window and 6 wanted, this copies 1, and the next round refills.
    size_t n = std::min(count - done, windowFill_ - offset);
    std::memcpy(to + done, bytes_ + offset, n);
    done += n;
    position_ += n;
  }
  return done;
}

bool ByteSource::ReadU8(uint8_t& value) { return ReadExact(&value, 1); }

bool ByteSource::ReadU16(uint16_t& value) {
  uint8_t b[2];
  // A short read leaves value untouched, though the position has moved.
  if (!ReadExact(b, 2)) return false;
  value = static_cast<uint16_t>(b[0] | b[1] << 8);
  return true;
}

bool ByteSource::ReadU24(uint32_t& value) {
  uint8_t b[3];
  if (!ReadExact(b, 3)) return false;
  value = static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16);
  return true;
}

bool ByteSource::ReadU32(uint32_t& value) {
  uint8_t b[4];
  if (!ReadExact(b, 4)) return false;
  // Widened before shifting, since a top byte of 0x80 or more would overflow an int.
  value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
          static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  return true;
}

}  // namespace sound
