/*
 * Computes a file's CRC-32 and length in one pass, reading blocks of 1 MiB so that memory use does
 * not grow with the file.
 */
#include "tools/archive/zip/file_crc.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <vector>

namespace archive {

bool FileCrc32(const std::string& hostPath, uint32_t& crc, uint64_t& size) {
  // A symbolic link as the last component makes the open fail instead of being followed.
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  std::vector<unsigned char> block(1 << 20);
  uLong value = crc32(0L, Z_NULL, 0);
  size = 0;
  for (;;) {
    ssize_t n = read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    value = crc32(value, block.data(), static_cast<uInt>(n));
    size += static_cast<uint64_t>(n);
  }
  close(fd);
  crc = static_cast<uint32_t>(value);
  return true;
}

}  // namespace archive
