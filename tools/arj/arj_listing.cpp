#include "tools/arj/arj_listing.h"

#include <cstdio>
#include <ctime>

#include "tools/archive/members/printable.h"
#include "tools/arj/arj_member_names.h"

namespace arj {
namespace {

constexpr const char* kDashes = "------------ ---------- ---------- -----";

std::string DateText(time_t t) {
  struct tm tm;
  localtime_r(&t, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", tm.tm_year % 100, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

std::string ModeText(const ArjMember& m) {
  if (m.hostOs == kHostUnix) {
    std::string text = "-rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit) {
      if (!(m.mode & (1 << (8 - bit)))) text[1 + bit] = '-';
    }
    return text;
  }
  std::string text = "----";
  if (m.mode & 0x20) text[0] = 'A';
  if (m.mode & 0x04) text[1] = 'S';
  if (m.mode & 0x02) text[2] = 'H';
  if (m.mode & 0x01) text[3] = 'R';
  return text + "      ";
}

double Ratio(uint64_t packed, uint64_t original) {
  return original == 0 ? 0.0 : static_cast<double>(packed) / static_cast<double>(original);
}

std::string ShownName(const NamedMember& n) {
  std::string name = n.refusal.empty() ? n.dosParts.back() : archive::Printable(n.member->name);
  if (name.size() > 12) name.resize(12);
  return name;
}

}  // namespace

std::string HeadingOf(const std::string& arjOutput) {
  std::string heading;
  size_t start = 0;
  while (start < arjOutput.size()) {
    size_t end = arjOutput.find('\n', start);
    if (end == std::string::npos) end = arjOutput.size();
    std::string line = arjOutput.substr(start, end - start);
    if (line.find("------------") != std::string::npos) break;
    heading += line + "\n";
    start = end + 1;
  }
  return heading;
}

std::string FormatListing(const ArjArchive& archive, const std::string& arjHeading,
                          const std::string& shownPath, const std::vector<std::string>& names) {
  std::string out = arjHeading;
  if (out.empty()) {
    out = "Processing archive: " + archive::Printable(shownPath) + "\n";
    out += "Archive created: " + DateText(static_cast<time_t>(archive.created)) + "\n";
    out += "Filename       Original Compressed Ratio DateTime modified Attributes\n";
  }
  if (archive.Secured()) out += "Archive is ARJ-SECURED (security envelope)\n";
  out += std::string(kDashes) + " ----------------- ----------\n";
  std::vector<NamedMember> named = NameMembers(archive);
  uint64_t original = 0, packed = 0;
  int files = 0;
  char line[256];
  for (const NamedMember* listed : SelectMembers(named, names)) {
    const NamedMember& n = *listed;
    const ArjMember& m = *n.member;
    if (!m.IsFile()) continue;
    std::snprintf(line, sizeof line, "%-12s %10u %10u %5.3f %s %s\n", ShownName(n).c_str(),
                  m.originalSize, m.packedSize, Ratio(m.packedSize, m.originalSize),
                  DateText(m.ModificationTime()).c_str(), ModeText(m).c_str());
    out += line;
    original += m.originalSize;
    packed += m.packedSize;
    ++files;
  }
  out += std::string(kDashes) + "\n";
  std::snprintf(line, sizeof line, "%6d files %10llu %10llu %5.3f\n", files,
                static_cast<unsigned long long>(original), static_cast<unsigned long long>(packed),
                Ratio(packed, original));
  out += line;
  return out;
}

}  // namespace arj
