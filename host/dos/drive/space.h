// Free and total space of a drive, capped at 2,147,483,647 bytes: the system
// computes with signed 32-bit numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

constexpr int32_t kMaxSpace = 2147483647;

// drive 0 = A:, -1 = the current drive. Errors: 15, 152.
int FreeSpace(int drive, int32_t& bytes);
int DiskSize(int drive, int32_t& bytes);

// The free space, uncapped, of the file system that holds the nearest
// existing folder of a DOS path (drives map folders of many file systems).
// Errors: 3, 15, 152.
int FolderFreeSpace(std::string_view dosPath, int64_t& bytes);

}  // namespace dos
