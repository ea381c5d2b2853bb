/*
 * Writes and reads the NUL-separated member list; both directions must keep the same layout. A
 * file A/B of 5 bytes becomes the fields "5", "A", "B" and an empty one.
 */
#include "shell/menu/archive/member_list.h"

#include <charconv>

namespace menu {

std::string FormatMemberList(const std::vector<ArchiveFileMember>& files) {
  std::string text;
  for (const ArchiveFileMember& f : files) {
    text += std::to_string(f.size);
    text += '\0';
    for (const std::string& part : f.parts) {
      text += part;
      text += '\0';
    }
    text += '\0';
  }
  return text;
}

bool ParseMemberList(std::string_view text, std::vector<ArchiveFileMember>& files) {
  files.clear();
  while (!text.empty()) {
    ArchiveFileMember f;
    size_t end = text.find('\0');
    if (end == std::string_view::npos || end == 0) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, f.size);
    // The number must fill its field: "12x" is refused, and so is a size beyond 64 bits.
    if (ec != std::errc() || ptr != text.data() + end) return false;
    text.remove_prefix(end + 1);
    // A NUL at position 0 is the empty field that closes the record.
    while ((end = text.find('\0')) != 0) {
      if (end == std::string_view::npos) return false;
      f.parts.emplace_back(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    text.remove_prefix(1);
    if (f.parts.empty()) return false;
    files.push_back(std::move(f));
  }
  return true;
}

}  // namespace menu
