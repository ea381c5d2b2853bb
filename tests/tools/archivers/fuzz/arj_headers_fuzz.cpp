// libFuzzer target for the ARJ header reader and the member-name check: any
// bytes must give an archive or an error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/archive/members/member_path.h"
#include "tools/arj/arj_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!f) return 0;
  arj::ArjArchive archive;
  std::string error;
  if (arj::ReadArjArchive(f, archive, error)) {
    for (const arj::ArjMember& m : archive.members) {
      archive::MemberPath path;
      archive::CheckMemberName(m.name, path);
      (void)m.ModificationTime();
    }
  }
  std::fclose(f);
  return 0;
}
