/*
 * Builds the whole name list in memory, writes it to a temporary file beside the destination and
 * then commits that file in its place. A failure before the commit leaves an existing list
 * untouched.
 */
#include "tools/pkunzip/unzip_listing.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tools/archive/files/durable_file.h"
#include "tools/archive/members/member_path.h"

namespace pkunzip {

std::string NameListLine(const archive::ZipMember& m) {
  if (!m.refusal.empty() || m.isFolder || m.isLink || m.dosParts.empty()) return "";
  return archive::JoinParts(m.dosParts, m.dosParts.size());
}

int WriteNameList(const std::vector<const archive::ZipMember*>& members,
                  const std::string& hostPath) {
  std::string text;
  for (const archive::ZipMember* m : members) {
    std::string line = NameListLine(*m);
    if (!line.empty()) text += line + "\n";
  }
  std::string temp;
  int fd = archive::CreateTempBeside(hostPath, temp);
  // No temporary file exists yet, so there is nothing to discard.
  if (fd < 0) return errno;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, as DiscardTemp may change errno.
      int e = errno;
      archive::DiscardTemp(fd, temp);
      return e;
    }
    done += static_cast<size_t>(n);
  }
  // The mode is set before the commit, so the list does not appear under its name with the
  // temporary file's mode.
  archive::SetFinalMode(fd, hostPath);
  return archive::CommitTemp(fd, temp, hostPath);
}

}  // namespace pkunzip
