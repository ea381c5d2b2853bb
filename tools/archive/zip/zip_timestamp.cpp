/*
 * Converts a modification time to and from five bytes: a flag byte, then 32 bits with the lowest
 * byte first.
 */
#include "tools/archive/zip/zip_timestamp.h"

namespace archive {

std::vector<uint8_t> EncodeExtendedTimestamp(time_t mtime) {
  uint32_t t = static_cast<uint32_t>(mtime);
  // For example, 0x12345678 becomes 01 78 56 34 12.
  return {0x01, static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8),
          static_cast<uint8_t>(t >> 16), static_cast<uint8_t>(t >> 24)};
}

bool DecodeExtendedTimestamp(const uint8_t* data, uint16_t size, time_t& mtime) {
  // Bit 0 marks a modification time; bytes after the fifth are ignored.
  if (!data || size < 5 || !(data[0] & 0x01)) return false;
  uint32_t t = static_cast<uint32_t>(data[1]) | static_cast<uint32_t>(data[2]) << 8 |
               static_cast<uint32_t>(data[3]) << 16 | static_cast<uint32_t>(data[4]) << 24;
  // Stored as a signed 32-bit count of seconds.
  mtime = static_cast<time_t>(static_cast<int32_t>(t));
  return true;
}

}  // namespace archive
