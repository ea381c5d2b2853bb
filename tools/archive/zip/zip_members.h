// What the archivers need to know of every member of a ZIP archive, read
// once from libzip's central directory.
#pragma once

#include <sys/types.h>
#include <zip.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tools/archive/members/member_path.h"

namespace archive {

struct ZipMember {
  zip_uint64_t index = 0;
  std::string name;                   // the stored name, as libzip gives it (UTF-8)
  MemberPath path;                    // valid when refusal is empty
  std::string refusal;                // why the name is unsafe to unpack, else ""
  std::vector<std::string> dosParts;  // DOS names of path.parts (when safe)
  bool isFolder = false;
  bool isLink = false;  // a Unix symbolic link member
  bool encrypted = false;
  uint16_t method = 0;
  uint64_t size = 0;
  uint64_t compressedSize = 0;
  uint32_t crc = 0;
  time_t mtime = 0;
  bool exactTime = false;  // from the extended timestamp, not the DOS time
  uint8_t dosAttr = 0;     // the DOS attribute byte
  bool hasMode = false;    // made on Unix: mode holds the permissions
  mode_t mode = 0;
};

// Reads every member; false (with error) when libzip cannot stat one.
bool ReadZipMembers(zip_t* za, std::vector<ZipMember>& members, std::string& error);

// The stored DOS and Unix attributes of a file or folder packed on this host.
uint32_t ExternalAttributes(mode_t mode, uint8_t dosAttr);

}  // namespace archive
