// The extended timestamp extra field (ID 0x5455, "UT") of ZIP members: the
// modification time in whole seconds, as Info-ZIP writes and reads it. The
// packed DOS time of the member header holds only even seconds and no time
// zone; this field keeps dates exactly.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

namespace archive {

constexpr uint16_t kExtendedTimestampId = 0x5455;

// The field's data with only the modification time (5 bytes).
std::vector<uint8_t> EncodeExtendedTimestamp(time_t mtime);

// The modification time of a field's data; false when it holds none.
bool DecodeExtendedTimestamp(const uint8_t* data, uint16_t size, time_t& mtime);

}  // namespace archive
