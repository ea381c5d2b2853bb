/*
 * Gives libzip a read-only archive source backed by a 1 MiB window of the file. The callback keeps
 * a position; a read copies from the window and, when the position lies outside it, refills the
 * window starting there. Seeking just moves the position, so jumps within the window cost no file
 * access. The opening function hands the state and its descriptor to the source, whose free
 * command releases both.
 */
#include "tools/archive/zip/zip_read_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace archive {
namespace {

constexpr size_t kWindow = 1 << 20;

// The window covers the file from windowStart for window.size() bytes. It starts out empty, so the
// first read fills it.
struct WindowSource {
  int fd = -1;
  zip_uint64_t size = 0;
  time_t mtime = 0;
  zip_uint64_t pos = 0;
  std::vector<char> window;
  zip_uint64_t windowStart = 0;  // file offset of window[0]
  zip_error_t error;
};

zip_int64_t Fail(WindowSource& s, int zipError, int sysError) {
  zip_error_set(&s.error, zipError, sysError);
  return -1;
}

// Fills the window from the file at offset; false on a read error.
bool Fill(WindowSource& s, zip_uint64_t offset) {
  s.window.resize(kWindow);
  size_t got = 0;
  // Stops at the known end of the file: with a size of 1.5 MiB, filling at 1 MiB leaves a window
  // of 512 KiB.
  while (got < kWindow && offset + got < s.size) {
    ssize_t n = pread(s.fd, s.window.data() + got, kWindow - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // The file has become shorter than when it was opened; the window keeps what was there.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  s.window.resize(got);
  s.windowStart = offset;
  return true;
}

// Goes on across windows until len is met or the file ends. With a window from 0 and pos
// 1,048,570, a read of 10 bytes takes 6, refills at 1,048,576 and takes 4 more.
zip_int64_t Read(WindowSource& s, void* data, zip_uint64_t len) {
  char* out = static_cast<char*>(data);
  zip_uint64_t done = 0;
  while (done < len && s.pos < s.size) {
    bool inside = s.pos >= s.windowStart && s.pos < s.windowStart + s.window.size();
    if (!inside && !Fill(s, s.pos)) return Fail(s, ZIP_ER_READ, errno);
    // Nothing could be read before the expected end; without this the loop would never advance.
    // The bytes copied so far are returned.
    if (s.window.empty()) break;
    zip_uint64_t at = s.pos - s.windowStart;
    zip_uint64_t take = std::min<zip_uint64_t>(len - done, s.window.size() - at);
    std::memcpy(out + done, s.window.data() + at, take);
    done += take;
    s.pos += take;
  }
  return static_cast<zip_int64_t>(done);
}

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  WindowSource& s = *static_cast<WindowSource*>(userdata);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      // The window is kept, as the file is taken to be unchanged, so opening the source again can
      // reuse it.
      s.pos = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return Read(s, data, len);
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s.error);
      if (!st) return -1;
      zip_stat_init(st);
      st->size = s.size;
      st->mtime = s.mtime;
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s.error, data, len);
    case ZIP_SOURCE_FREE:
      close(s.fd);
      zip_error_fini(&s.error);
      delete &s;
      return 0;
    case ZIP_SOURCE_SEEK: {
      zip_int64_t pos = zip_source_seek_compute_offset(s.pos, s.size, data, len, &s.error);
      if (pos < 0) return -1;
      s.pos = static_cast<zip_uint64_t>(pos);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(s.pos);
    case ZIP_SOURCE_SUPPORTS:
      // No write commands are listed, which tells libzip that the source cannot be changed.
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
      return Fail(s, ZIP_ER_OPNOTSUPP, 0);
  }
}

}  // namespace

zip_t* OpenZipToRead(const std::string& path, int& zipError) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // A folder can be opened for reading too, so the type is checked as well.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    zipError = ZIP_ER_OPEN;
    return nullptr;
  }
  auto* s = new WindowSource;
  s->fd = fd;
  s->size = static_cast<zip_uint64_t>(st.st_size);
  s->mtime = st.st_mtime;
  zip_error_init(&s->error);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_function_create(Callback, s, &error);
  // The source does not exist yet, so the descriptor and state are released by hand.
  if (!src) {
    close(fd);
    zip_error_fini(&s->error);
    delete s;
    zipError = zip_error_code_zip(&error);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
  if (!za) {
    zipError = zip_error_code_zip(&error);
    // From here on the source owns the state: freeing it closes the descriptor too. After a
    // successful opening, closing the archive does this.
    zip_source_free(src);
  }
  zip_error_fini(&error);
  return za;
}

}  // namespace archive
