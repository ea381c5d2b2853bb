// The small files of the benchmark folders: the i-th file is named half the
// time by a short 8.3 name and half the time by a long one that needs an
// alias (as a folder of downloads or camera pictures has them).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Writes `text` into the i-th file of `folder`; false (said on stderr) when
// it cannot.
inline bool WriteNumberedFile(const std::string& folder, int i, const std::string& text) {
  char name[64];
  if (i % 2) {
    std::snprintf(name, sizeof name, "F%06d.DAT", i);
  } else {
    std::snprintf(name, sizeof name, "Long file name number %d.data", i);
  }
  std::string path = folder + "/" + name;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    return false;
  }
  bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return whole;
}
