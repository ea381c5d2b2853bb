/*
 * Cuts what a descriptor delivers into lines, through a buffer that grows until it holds a line
 * end. Next searches from start_ and calls Fill when no LF is left; Fill drops the used part and
 * reads a chunk, until ended_ is set. The caller closes the descriptor: LineReader does not, and
 * OpenText leaves one open only when it returns 0.
 */
#include "tools/dos/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/interrupt.h"

namespace dostools {
namespace {

constexpr size_t kChunk = 1 << 16;

}  // namespace

bool LineReader::Fill() {
  if (ended_) return false;
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  size_t had = buffer_.size();
  buffer_.resize(had + kChunk);
  ssize_t got;
  // A signal that is no stop request only repeats the read; a pending interrupt ends it without
  // setting error_.
  do {
    got = read(fd_, buffer_.data() + had, kChunk);
  } while (got < 0 && errno == EINTR && !command::InterruptPending());
  if (got <= 0) {
    buffer_.resize(had);
    if (got < 0 && !command::InterruptPending()) error_ = dos::ErrorFromErrno(errno);
    ended_ = true;
    return false;
  }
  buffer_.resize(had + static_cast<size_t>(got));
  // Bytes before had were searched by earlier calls. The text before the Ctrl-Z is still
  // delivered, as ended_ only stops further reads.
  size_t stop = buffer_.find('\x1a', had);
  if (stop != std::string::npos) {
    buffer_.resize(stop);
    ended_ = true;
  }
  return true;
}

bool LineReader::Next(std::string& line) {
  for (;;) {
    if (command::InterruptPending()) return false;
    size_t end = buffer_.find('\n', start_);
    if (end != std::string::npos) {
      line.assign(buffer_, start_, end - start_);
      start_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    // A last line without LF still counts: "a\nb" gives a and b, while "a\n" gives only a.
    if (!Fill()) {
      if (start_ >= buffer_.size()) return false;
      line.assign(buffer_, start_, std::string::npos);
      start_ = buffer_.size();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
}

int OpenText(const std::string& dosPath, int& fd) {
  std::string host;
  int error = dos::ResolvePath(dosPath, host, true);
  if (error != 0) return error;
  fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return dos::ErrorFromErrno(errno);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return dos::kErrAccessDenied;
  }
  return 0;
}

}  // namespace dostools
