// Reading the headers of an ARJ archive without unpacking anything: the main
// header (is the archive secured?) and one header per member (name, type,
// sizes, CRC, date, mode). Every header's CRC is checked; a damaged or
// truncated archive gives an error instead of a guess.
//
// Layout (little-endian): each header starts with the id bytes 60h EAh and a
// 16-bit size of its basic part (0 ends the archive); the basic part begins
// with a fixed part of first_hdr_size bytes, then the name and a comment,
// both zero-terminated; a CRC-32 of the basic part follows, then extended
// headers (16-bit size, data, CRC-32) up to a size of 0. A member's packed
// data follows its header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace arj {

constexpr uint8_t kFileBinary = 0;
constexpr uint8_t kFileText = 1;
constexpr uint8_t kFileDirectory = 3;
constexpr uint8_t kFileVolumeLabel = 4;
constexpr uint8_t kFileChapterLabel = 5;
constexpr uint8_t kFileUnixSpecial = 6;  // symbolic links, devices, pipes

constexpr uint8_t kHostUnix = 2;

constexpr uint8_t kFlagGarbled = 0x01;
constexpr uint8_t kMainFlagOldSecured = 0x02;
constexpr uint8_t kMainFlagSecured = 0x40;

struct ArjMember {
  std::string name;  // as stored ("/" between folders)
  uint8_t hostOs = 0;
  uint8_t flags = 0;
  uint8_t method = 0;
  uint8_t fileType = 0;
  uint32_t rawTime = 0;  // Unix seconds for archives made on Unix, else packed DOS time
  uint32_t packedSize = 0;
  uint32_t originalSize = 0;
  uint32_t crc = 0;
  uint16_t mode = 0;  // DOS attributes, or Unix permissions for Unix archives

  bool IsFile() const { return fileType == kFileBinary || fileType == kFileText; }
  bool IsFolder() const { return fileType == kFileDirectory; }
  bool IsSpecial() const { return fileType == kFileUnixSpecial; }
  time_t ModificationTime() const;
};

struct ArjArchive {
  std::string createdName;
  uint8_t hostOs = 0;
  uint8_t flags = 0;
  uint32_t created = 0;
  uint32_t modified = 0;
  uint32_t envelopePosition = 0;
  uint16_t envelopeSize = 0;
  std::vector<ArjMember> members;

  bool Secured() const {
    return (flags & kMainFlagSecured) || (envelopePosition != 0 && envelopeSize != 0);
  }
};

// Reads the archive from an open file; false with error set when it is no
// ARJ archive or is damaged.
bool ReadArjArchive(FILE* file, ArjArchive& archive, std::string& error);
bool ReadArjFile(const std::string& path, ArjArchive& archive, std::string& error);

}  // namespace arj
