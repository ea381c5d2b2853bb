/*
 * Appends a file in pieces of up to 8192 bytes; after a failed read the earlier pieces stay in the
 * text.
 */
#include "host/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace host {

bool ReadWholeFile(const std::string& path, std::string& text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[8192];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(fd);
  return got == 0;
}

}  // namespace host
