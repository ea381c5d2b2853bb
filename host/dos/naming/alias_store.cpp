/*
 * Stores aliases as plain text in extended attributes, one on each file and one record on the
 * folder, and parses them back. Both readers go through ReadAttr, which turns a missing or
 * unreadable attribute into an empty string, so a caller sees no alias rather than an error.
 * SessionTag heads the folder's record, and comparing it on reading tells whether this session
 * wrote it.
 */
#include "host/dos/naming/alias_store.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "host/machine.h"

namespace dos {
namespace {

constexpr char kFileAttr[] = "user.tambril.alias";
constexpr char kFolderAttr[] = "user.tambril.aliases";
constexpr char kOverflow[] = "*";
constexpr size_t kMaxRecord = 4000;  // what one attribute block holds beside others

std::string ReadAttr(const std::string& path, const char* name) {
  char small[256];
  ssize_t n = lgetxattr(path.c_str(), name, small, sizeof small);
  if (n >= 0) return std::string(small, static_cast<size_t>(n));
  // ERANGE means the value exceeds the 256 bytes of the stack buffer: ask for its size, then read
  // it whole.
  if (errno != ERANGE) return "";
  n = lgetxattr(path.c_str(), name, nullptr, 0);
  if (n <= 0) return "";
  std::string value(static_cast<size_t>(n), '\0');
  n = lgetxattr(path.c_str(), name, value.data(), value.size());
  // The value may have shrunk since its size was asked, so only the bytes just read count.
  return n < 0 ? "" : value.substr(0, static_cast<size_t>(n));
}

// The text between NULs from at on.
std::string_view NextField(std::string_view text, size_t& at) {
  size_t end = text.find('\0', at);
  if (end == std::string_view::npos) end = text.size();
  std::string_view field = text.substr(at, end - at);
  at = end + 1;
  return field;
}

}  // namespace

const std::string& SessionTag() {
  static const std::string tag = [] {
    const host::MachineSegment& m = host::Machine();
    const char* name = std::getenv("TAMBRIL_MACHINE");
    return std::string(name ? name : "") + ":" + std::to_string(m.ownerPid);
  }();
  return tag;
}

FolderAliases ReadFolderAliases(const std::string& hostFolder) {
  FolderAliases out;
  std::string text = ReadAttr(hostFolder, kFolderAttr);
  if (text.empty()) return out;
  size_t at = 0;
  // The tag is consumed even when it is another session's, which leaves at on the first alias.
  out.sameSession = NextField(text, at) == SessionTag();
  while (at < text.size()) {
    std::string alias(NextField(text, at));
    if (alias == kOverflow) {
      out.readEveryFile = true;
      continue;
    }
    // Past the end means the alias had no closing NUL, so no host name follows and another
    // NextField would throw.
    if (at > text.size()) break;
    std::string host(NextField(text, at));
    if (!alias.empty() && !host.empty()) out.entries.emplace_back(alias, host);
  }
  return out;
}

void WriteFolderAliases(const std::string& hostFolder,
                        const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = SessionTag();
  text += '\0';
  for (const auto& [alias, host] : entries) {
    text += alias + '\0' + host + '\0';
    if (text.size() > kMaxRecord) {
      // Too many to list: every file's own alias is read instead.
      text = SessionTag() + '\0' + kOverflow + '\0';
      break;
    }
  }
  lsetxattr(hostFolder.c_str(), kFolderAttr, text.data(), text.size(), 0);
}

std::string ReadFileAlias(const std::string& hostPath, ino_t folderInode) {
  std::string text = ReadAttr(hostPath, kFileAttr);
  size_t blank = text.find(' ');
  if (blank == std::string::npos) return "";
  // With "A~1.TXT 812", folder 812 gets A~1.TXT and any other folder gets "".
  if (std::strtoull(text.c_str() + blank + 1, nullptr, 10) != folderInode) return "";
  return text.substr(0, blank);
}

void WriteFileAlias(const std::string& hostPath, const std::string& alias, ino_t folderInode) {
  std::string text = alias + " " + std::to_string(folderInode);
  lsetxattr(hostPath.c_str(), kFileAttr, text.data(), text.size(), 0);
}

}  // namespace dos
