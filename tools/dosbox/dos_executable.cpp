/*
 * Reads a file's first four bytes and judges from them whether it is a DOS program; the name's
 * extension counts only when no MZ or ZM signature is there.
 */
#include "tools/dosbox/dos_executable.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/text.h"

namespace dosbox {
namespace {

bool HasComExtension(std::string_view name) {
  // Drops the folders first, so the dot in "A.COM\RUN" is not taken for an extension.
  size_t cut = name.find_last_of("\\/:");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  size_t dot = name.rfind('.');
  return dot != std::string_view::npos && base::AsciiUpper(name.substr(dot)) == ".COM";
}

// The first bytes of the file; false when it cannot be read.
bool ReadHead(const std::string& hostPath, char (&head)[4], size_t& got) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = read(fd, head, sizeof head);
  close(fd);
  if (n < 0) return false;
  got = static_cast<size_t>(n);
  return true;
}

}  // namespace

bool IsDosExecutable(const std::string& hostPath, std::string_view programName) {
  char head[4] = {};
  size_t got = 0;
  if (!ReadHead(hostPath, head, got)) return false;
  // Holds only the bytes read, so an empty .COM file matches no signature and passes as a DOS
  // program.
  std::string_view start(head, got);
  if (start.starts_with("MZ") || start.starts_with("ZM")) return true;
  if (!HasComExtension(programName)) return false;
  return !start.starts_with(
             "\x7f"
             "ELF") &&
         !start.starts_with("#!");
}

}  // namespace dosbox
