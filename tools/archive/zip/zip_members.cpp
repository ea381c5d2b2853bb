/*
 * Builds the list of an archive's members from libzip's entries. Each entry gets its name checked,
 * then its attributes and time read; once all are known, the DOS names are made for the accepted
 * ones together. A member with a refused name stays in the list with its reason, so positions
 * match libzip's indexes.
 */
#include "tools/archive/zip/zip_members.h"

#include <sys/stat.h>

#include "tools/archive/members/member_names.h"
#include "tools/archive/zip/zip_timestamp.h"

namespace archive {
namespace {

constexpr uint8_t kDosDirectory = 0x10;

// Needs m.index set. It can turn isFolder on but not off, so a folder known by its name stays one.
// When libzip has no attributes to give, the defaults remain.
void ReadAttributes(zip_t* za, ZipMember& m) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(za, m.index, 0, &opsys, &attr) != 0) return;
  m.dosAttr = static_cast<uint8_t>(attr & 0xFF);
  // The Unix mode is in the upper half: 0x41ED0010 gives mode 040755, a folder, and DOS attribute
  // 0x10.
  mode_t mode = static_cast<mode_t>(attr >> 16);
  if (opsys == ZIP_OPSYS_UNIX && mode != 0) {
    m.hasMode = true;
    m.mode = mode;
    m.isLink = S_ISLNK(mode);
    if (S_ISDIR(mode)) m.isFolder = true;
  }
  if (m.dosAttr & kDosDirectory) m.isFolder = true;
}

void ReadTime(zip_t* za, ZipMember& m, const zip_stat_t& st) {
  m.mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
  // The central directory's field is preferred, then the local header's; with neither, libzip's
  // time stays and exactTime remains false.
  for (zip_flags_t where : {ZIP_FL_CENTRAL, ZIP_FL_LOCAL}) {
    zip_uint16_t size = 0;
    const zip_uint8_t* data =
        zip_file_extra_field_get_by_id(za, m.index, kExtendedTimestampId, 0, &size, where);
    time_t exact;
    if (DecodeExtendedTimestamp(data, size, exact)) {
      m.mtime = exact;
      m.exactTime = true;
      return;
    }
  }
}

}  // namespace

// The reverse of ReadAttributes: mode 0100644 with attribute 0x20 gives 0x81A40020.
uint32_t ExternalAttributes(mode_t mode, uint8_t dosAttr) {
  return static_cast<uint32_t>(mode & 0xFFFF) << 16 | dosAttr;
}

bool ReadZipMembers(zip_t* za, std::vector<ZipMember>& members, std::string& error) {
  zip_int64_t count = zip_get_num_entries(za, 0);
  members.clear();
  members.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  std::vector<std::vector<std::string>> safeParts;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
      error = zip_strerror(za);
      return false;
    }
    ZipMember m;
    m.index = static_cast<zip_uint64_t>(i);
    m.name = st.name ? st.name : "";
    m.refusal = CheckMemberName(m.name, m.path);
    m.isFolder = m.path.isFolder;
    m.size = st.size;
    m.compressedSize = st.comp_size;
    m.crc = st.crc;
    m.method = st.comp_method;
    m.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    ReadAttributes(za, m);
    ReadTime(za, m, st);
    members.push_back(std::move(m));
  }
  for (const ZipMember& m : members) {
    if (m.refusal.empty()) safeParts.push_back(m.path.parts);
  }
  std::vector<std::vector<std::string>> dosNames = DosNamesOfMembers(safeParts);
  size_t next = 0;
  for (ZipMember& m : members) {
    // The DOS names come back in the order of safeParts, so next may advance only under the same
    // test that filled it.
    if (m.refusal.empty()) m.dosParts = std::move(dosNames[next++]);
  }
  return true;
}

}  // namespace archive
