/*
 * Builds the hostile archives the tests need. ZIP files are written from scratch through libzip,
 * which is told to take names as given. ARJ files start as the bytes of an existing archive:
 * Headers walks them to find where each header lies, the caller edits a copy of one basic header,
 * and Rebuild splices it back with a fresh length and CRC. The edits work on strings in memory and
 * return a new archive, so ReadBytes and WriteBytes are the link to the disk.
 */
#include "tests/tools/archivers/crafted_archives.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace archivers_test {
namespace {

uint16_t Get16(const std::string& s, size_t at) {
  // Both bytes go through uint8_t because a signed char of 0x80 or more would spread its sign bits
  // over the result. The low byte comes first: 60 EA reads as 0xEA60.
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t Crc(const std::string& s) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(s.data()),
                                     static_cast<uInt>(s.size())));
}

struct HeaderAt {
  size_t start;  // of the id bytes
  size_t basicSize;
  size_t afterCrc;  // first byte after the basic header's CRC
};

// The headers of an archive that starts with its main header.
std::vector<HeaderAt> Headers(const std::string& a) {
  std::vector<HeaderAt> out;
  size_t pos = 0;
  while (pos + 4 <= a.size()) {
    size_t size = Get16(a, pos + 2);
    if (size == 0) break;
    // Two id bytes and two length bytes precede the basic header, four CRC bytes follow it: with
    // pos 0 and size 40, afterCrc is 48.
    HeaderAt h{pos, size, pos + 4 + size + 4};
    size_t p = h.afterCrc;
    // Extended headers follow, each a length, that many bytes and a 4-byte CRC. A zero length ends
    // the chain and leaves p at the packed data.
    for (;;) {
      size_t ext = Get16(a, p);
      p += 2;
      if (ext == 0) break;
      p += ext + 4;
    }
    bool main = out.empty();
    uint32_t packed = 0;
    // No packed data follows the main header, so only members have their packed size, at offset 12
    // of the basic header, skipped.
    if (!main) {
      for (int i = 0; i < 4; ++i) {
        packed |= static_cast<uint32_t>(static_cast<uint8_t>(a[pos + 4 + 12 + i])) << (8 * i);
      }
    }
    out.push_back(h);
    pos = p + packed;
  }
  return out;
}

// Everything after the old CRC is kept as it was, so basic may differ in length from the header it
// replaces.
std::string Rebuild(const std::string& a, const HeaderAt& h, const std::string& basic) {
  std::string header = "\x60\xEA";
  header += "  ";
  Put16(header, 2, static_cast<uint16_t>(basic.size()));
  header += basic;
  std::string crc(4, '\0');
  Put32(crc, 0, Crc(basic));
  header += crc;
  return a.substr(0, h.start) + header + a.substr(h.afterCrc);
}

}  // namespace

bool WriteCraftedZip(const std::string& path, const std::vector<CraftedMember>& members) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!za) return false;
  for (const CraftedMember& m : members) {
    // The final 0 leaves the buffer with the caller; libzip reads it only in zip_close, so members
    // must live until then.
    zip_source_t* src = zip_source_buffer(za, m.content.data(), m.content.size(), 0);
    zip_int64_t idx = zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_RAW);
    if (idx < 0) {
      // The archive takes over the source only when the add succeeds; after a failure it must be
      // freed here.
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
    // The Unix mode sits in the upper 16 bits of the external attributes: 0xA1FF becomes
    // 0xA1FF0000.
    if (m.symlink) {
      zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  return zip_close(za) == 0;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RenameArjMember(const std::string& archive, size_t index, const std::string& name) {
  std::vector<HeaderAt> headers = Headers(archive);
  // Entry 0 is the main header, so member 0 is entry 1; at() throws when there is no such member.
  const HeaderAt& h = headers.at(index + 1);
  std::string basic = archive.substr(h.start + 4, h.basicSize);
  // The first byte gives the length of the fixed part, and the name starts right after it.
  // Searching from there skips zero bytes among the fixed fields.
  size_t first = static_cast<uint8_t>(basic[0]);
  size_t nameEnd = basic.find('\0', first);
  std::string comment = basic.substr(nameEnd + 1);  // with its zero byte
  return Rebuild(archive, h, basic.substr(0, first) + name + '\0' + comment);
}

std::string SetArjMainFlags(const std::string& archive, unsigned char flags) {
  std::vector<HeaderAt> headers = Headers(archive);
  const HeaderAt& h = headers.at(0);
  std::string basic = archive.substr(h.start + 4, h.basicSize);
  // Flags are OR-ed in, so those already set stay set.
  basic[4] = static_cast<char>(static_cast<uint8_t>(basic[4]) | flags);
  return Rebuild(archive, h, basic);
}

}  // namespace archivers_test
