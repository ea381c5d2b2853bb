#include "tools/arj/arj_headers.h"

#include <sys/types.h>
#include <zlib.h>

#include <cstring>

#include "host/dos/packed_time.h"

namespace arj {
namespace {

constexpr uint16_t kMaxBasicHeader = 2600;
constexpr long kMaxSearch = 1L << 20;  // a self-extracting module before the archive

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint32_t Crc(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

bool ReadExact(FILE* f, void* buffer, size_t size) { return fread(buffer, 1, size, f) == size; }

struct Basic {
  std::vector<uint8_t> bytes;  // from first_hdr_size to the comment's end
  std::string name;
};

// Reads one header at the current position. end is set for the end marker.
bool ReadHeader(FILE* f, Basic& basic, bool& end, std::string& error) {
  uint8_t head[4];
  if (!ReadExact(f, head, 4)) {
    error = "archive ends early";
    return false;
  }
  if (head[0] != 0x60 || head[1] != 0xEA) {
    error = "bad header";
    return false;
  }
  uint16_t size = Get16(head + 2);
  end = size == 0;
  if (end) return true;
  if (size > kMaxBasicHeader || size < 30) {
    error = "bad header size";
    return false;
  }
  basic.bytes.resize(size);
  uint8_t crc[4];
  if (!ReadExact(f, basic.bytes.data(), size) || !ReadExact(f, crc, 4)) {
    error = "archive ends early";
    return false;
  }
  if (Crc(basic.bytes.data(), size) != Get32(crc)) {
    error = "header CRC error";
    return false;
  }
  uint8_t first = basic.bytes[0];
  if (first < 30 || first >= size) {
    error = "bad header size";
    return false;
  }
  const uint8_t* name = basic.bytes.data() + first;
  size_t room = size - first;
  const void* zero = std::memchr(name, 0, room);
  if (!zero) {
    error = "bad name in header";
    return false;
  }
  basic.name.assign(reinterpret_cast<const char*>(name), static_cast<const uint8_t*>(zero) - name);
  // Extended headers: size, data, CRC, until a size of 0.
  for (;;) {
    uint8_t extSize[2];
    if (!ReadExact(f, extSize, 2)) {
      error = "archive ends early";
      return false;
    }
    uint16_t n = Get16(extSize);
    if (n == 0) break;
    if (fseeko(f, static_cast<off_t>(n) + 4, SEEK_CUR) != 0) {
      error = "archive ends early";
      return false;
    }
  }
  return true;
}

// Finds the main header: at the start, or after a self-extracting module.
bool FindMainHeader(FILE* f, std::string& error) {
  size_t limit = static_cast<size_t>(kMaxSearch) + kMaxBasicHeader + 8;
  if (fseeko(f, 0, SEEK_END) == 0) {
    off_t end = ftello(f);
    if (end >= 0 && static_cast<uint64_t>(end) < limit) limit = static_cast<size_t>(end);
  }
  rewind(f);
  std::vector<uint8_t> window(limit);
  size_t got = fread(window.data(), 1, window.size(), f);
  for (size_t pos = 0; pos + 4 <= got && pos < static_cast<size_t>(kMaxSearch); ++pos) {
    if (window[pos] != 0x60 || window[pos + 1] != 0xEA) continue;
    uint16_t size = Get16(&window[pos + 2]);
    if (size < 30 || size > kMaxBasicHeader || pos + 4 + size + 4 > got) continue;
    if (Crc(&window[pos + 4], size) != Get32(&window[pos + 4 + size])) continue;
    return fseeko(f, static_cast<off_t>(pos), SEEK_SET) == 0;
  }
  error = "not an ARJ archive";
  return false;
}

}  // namespace

time_t ArjMember::ModificationTime() const {
  if (hostOs == kHostUnix) return static_cast<time_t>(rawTime);
  return dos::UnpackToHostTime(rawTime);
}

bool ReadArjArchive(FILE* f, ArjArchive& archive, std::string& error) {
  archive = {};
  if (!FindMainHeader(f, error)) return false;
  Basic basic;
  bool end = false;
  if (!ReadHeader(f, basic, end, error)) return false;
  if (end || basic.bytes[6] != 2) {
    error = "not an ARJ archive";
    return false;
  }
  const uint8_t* h = basic.bytes.data();
  archive.createdName = basic.name;
  archive.hostOs = h[3];
  archive.flags = h[4];
  archive.created = Get32(h + 8);
  archive.modified = Get32(h + 12);
  archive.envelopePosition = Get32(h + 20);
  archive.envelopeSize = Get16(h + 26);
  for (;;) {
    if (!ReadHeader(f, basic, end, error)) return false;
    if (end) return true;
    const uint8_t* m = basic.bytes.data();
    ArjMember member;
    member.name = basic.name;
    member.hostOs = m[3];
    member.flags = m[4];
    member.method = m[5];
    member.fileType = m[6];
    member.rawTime = Get32(m + 8);
    member.packedSize = Get32(m + 12);
    member.originalSize = Get32(m + 16);
    member.crc = Get32(m + 20);
    member.mode = Get16(m + 26);
    if (fseeko(f, static_cast<off_t>(member.packedSize), SEEK_CUR) != 0) {
      error = "archive ends early";
      return false;
    }
    archive.members.push_back(std::move(member));
  }
}

bool ReadArjFile(const std::string& path, ArjArchive& archive, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open the archive";
    return false;
  }
  bool ok = ReadArjArchive(f, archive, error);
  std::fclose(f);
  return ok;
}

}  // namespace arj
