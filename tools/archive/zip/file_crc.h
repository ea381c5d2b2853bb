// The CRC-32 of a file's contents (the CRC that ZIP and ARJ members keep).
#pragma once

#include <cstdint>
#include <string>

namespace archive {

// False when the file cannot be read.
bool FileCrc32(const std::string& hostPath, uint32_t& crc, uint64_t& size);

}  // namespace archive
