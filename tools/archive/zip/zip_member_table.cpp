/*
 * Prints one row for each member in the order given, then a row of totals.
 */
#include "tools/archive/zip/zip_member_table.h"

#include <cstdio>
#include <ctime>

#include "tools/archive/members/printable.h"

namespace archive {
namespace {

// Takes the method numbers of the ZIP format; one not listed here still gets a row, as "Other".
const char* MethodName(uint16_t method) {
  switch (method) {
    case 0:
      return "Stored";
    case 8:
      return "Deflate";
    case 9:
      return "Defl64";
    case 12:
      return "BZip2";
    case 14:
      return "LZMA";
    case 93:
      return "Zstd";
    case 95:
      return "XZ";
    default:
      return "Other";
  }
}

// The share saved, not the share left: 1000 bytes packed to 333 give 100 - 33 = 67. An empty
// member, or one that did not shrink, shows 0, which also avoids dividing by zero.
int Percent(uint64_t size, uint64_t packed) {
  if (size == 0 || packed >= size) return 0;
  return static_cast<int>(100 - packed * 100 / size);
}

}  // namespace

void PrintMemberTable(const std::vector<const ZipMember*>& members) {
  std::printf(" Length  Method     Size Ratio   Date    Time    CRC-32  Name\n");
  std::printf(" ------  ------     ---- -----   ----    ----    ------  ----\n");
  uint64_t totalSize = 0, totalPacked = 0;
  int count = 0;
  for (const ZipMember* m : members) {
    struct tm tm;
    // The date columns show local time, month first; tm_year counts from 1900, so 2024 is 124 and
    // prints as 24.
    localtime_r(&m->mtime, &tm);
    std::printf("%7llu  %-7s %8llu  %3d%%  %02d-%02d-%02d  %02d:%02d  %08x  %s\n",
                static_cast<unsigned long long>(m->size), MethodName(m->method),
                static_cast<unsigned long long>(m->compressedSize),
                Percent(m->size, m->compressedSize), tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100,
                tm.tm_hour, tm.tm_min, m->crc, Printable(m->name).c_str());
    totalSize += m->size;
    totalPacked += m->compressedSize;
    ++count;
  }
  std::printf(" ------          ------  ---                                  -------\n");
  // The ratio comes from the summed sizes, so large members weigh more than in an average of the
  // rows.
  std::printf("%7llu          %6llu  %3d%%                                  %7d\n",
              static_cast<unsigned long long>(totalSize),
              static_cast<unsigned long long>(totalPacked), Percent(totalSize, totalPacked), count);
}

}  // namespace archive
