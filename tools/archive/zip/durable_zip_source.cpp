/*
 * Serves an archive file to libzip through one callback that answers each source command from a
 * shared state object. Reads come from a descriptor of the old file, opened when the source is
 * created, while a changed archive is collected in a buffer and written to a temporary file beside
 * it. Begin, write, seek and tell work on that temporary file; commit puts it in place of the old
 * archive, and rollback or freeing the source discards it. The state object belongs to the source
 * and is deleted by the free command.
 */
#include "tools/archive/zip/durable_zip_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/archive/files/durable_file.h"

namespace archive {
namespace {

constexpr size_t kWriteBuffer = 1 << 20;
// The disk is started on the new archive every so many bytes, so that the
// flush before the rename finds little left to write.
constexpr zip_uint64_t kWritebackEvery = 16 << 20;

// Two independent positions live here: readPos in the old file and, for the new one, writeEnd plus
// the size of pending. A descriptor of -1 means that there is no old file or that no write is
// under way.
struct DurableSource {
  std::string path;
  int readFd = -1;
  zip_uint64_t size = 0;
  time_t mtime = 0;
  zip_uint64_t readPos = 0;
  int writeFd = -1;
  std::string tempPath;
  std::vector<char> pending;     // written data not yet handed to the kernel
  zip_uint64_t writeEnd = 0;     // file offset of pending's first byte
  zip_uint64_t writtenBack = 0;  // bytes from the start the disk was started on
  zip_error_t error;
};

// Stores the error where libzip's error command finds it and gives the -1 that the callback must
// return.
zip_int64_t Fail(DurableSource& s, int zipError, int sysError) {
  zip_error_set(&s.error, zipError, sysError);
  return -1;
}

// Writes pending at writeEnd and moves writeEnd past it. Short writes are continued from where
// they stopped. On an error both stay as they were, and the cause is in s.error.
bool FlushPending(DurableSource& s) {
  size_t done = 0;
  while (done < s.pending.size()) {
    ssize_t n = pwrite(s.writeFd, s.pending.data() + done, s.pending.size() - done,
                       static_cast<off_t>(s.writeEnd + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(s, ZIP_ER_WRITE, errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  s.writeEnd += s.pending.size();
  s.pending.clear();
  // With full buffers of 1 MiB, the 16th flush brings writeEnd to 16 MiB and starts the disk on
  // bytes 0 to 16 MiB. The call starts writing without waiting for its end and its result is
  // ignored, since it is no substitute for the flush at commit.
  if (s.writeEnd >= s.writtenBack + kWritebackEvery) {
    sync_file_range(s.writeFd, static_cast<off_t>(s.writtenBack),
                    static_cast<off_t>(s.writeEnd - s.writtenBack), SYNC_FILE_RANGE_WRITE);
    s.writtenBack = s.writeEnd;
  }
  return true;
}

zip_int64_t Stat(DurableSource& s, void* data, zip_uint64_t len) {
  zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s.error);
  if (!st) return -1;
  if (s.readFd < 0) return Fail(s, ZIP_ER_READ, ENOENT);  // libzip then makes a new archive
  zip_stat_init(st);
  st->size = s.size;
  st->mtime = s.mtime;
  st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
  return sizeof(*st);
}

zip_int64_t Read(DurableSource& s, void* data, zip_uint64_t len) {
  if (s.readPos >= s.size) return 0;
  // Keeps the read within the size taken at opening: with size 100 and readPos 90, a request for
  // 4096 bytes becomes 10. With no old file size is 0, so the check above returns before readFd is
  // used.
  if (len > s.size - s.readPos) len = s.size - s.readPos;
  ssize_t n;
  do {
    n = pread(s.readFd, data, len, static_cast<off_t>(s.readPos));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(s, ZIP_ER_READ, errno);
  s.readPos += static_cast<zip_uint64_t>(n);
  return n;
}

zip_int64_t BeginWrite(DurableSource& s) {
  s.writeFd = CreateTempBeside(s.path, s.tempPath);
  if (s.writeFd < 0) return Fail(s, ZIP_ER_TMPOPEN, errno);
  s.pending.clear();
  s.pending.reserve(kWriteBuffer);
  s.writeEnd = 0;
  s.writtenBack = 0;
  return 0;
}

// Collects data into blocks of kWriteBuffer. With 1,000,000 bytes pending and len 100,000, the
// first 48,576 fill the buffer and are flushed, and 51,424 stay pending. Success therefore means
// accepted, not written: a full disk may show up in a later write, seek or commit.
zip_int64_t Write(DurableSource& s, const void* data, zip_uint64_t len) {
  const char* bytes = static_cast<const char*>(data);
  zip_uint64_t left = len;
  while (left > 0) {
    size_t room = kWriteBuffer - s.pending.size();
    size_t take = left < room ? static_cast<size_t>(left) : room;
    s.pending.insert(s.pending.end(), bytes, bytes + take);
    bytes += take;
    left -= take;
    if (s.pending.size() == kWriteBuffer && !FlushPending(s)) return -1;
  }
  return static_cast<zip_int64_t>(len);
}

zip_int64_t SeekWrite(DurableSource& s, void* data, zip_uint64_t len) {
  // Pending data belongs at the old position, so it must be out before writeEnd moves. The file
  // size read next would also lack it, and a seek from the end would go wrong.
  if (!FlushPending(s)) return -1;
  struct stat st;
  if (fstat(s.writeFd, &st) != 0) return Fail(s, ZIP_ER_SEEK, errno);
  zip_int64_t pos = zip_source_seek_compute_offset(
      s.writeEnd, static_cast<zip_uint64_t>(st.st_size), data, len, &s.error);
  if (pos < 0) return -1;
  s.writeEnd = static_cast<zip_uint64_t>(pos);
  return 0;
}

zip_int64_t CommitWrite(DurableSource& s) {
  // The last partial block is still in memory; without this flush the new archive would lose its
  // end.
  if (!FlushPending(s)) return -1;
  // Done before the commit, while the descriptor is still ours and the file still has its
  // temporary name.
  SetFinalMode(s.writeFd, s.path);
  int error = CommitTemp(s.writeFd, s.tempPath, s.path);
  // Cleared on success and failure alike, so that a later rollback or free does not discard the
  // same descriptor again.
  s.writeFd = -1;
  if (error != 0) return Fail(s, ZIP_ER_RENAME, error);
  return 0;
}

// Also called when the source is freed, after a commit or without any write; writeFd is then -1
// and nothing is discarded.
void RollbackWrite(DurableSource& s) {
  if (s.writeFd >= 0) DiscardTemp(s.writeFd, s.tempPath);
  s.writeFd = -1;
  s.pending.clear();
}

zip_int64_t Remove(DurableSource& s) {
  // A file that is already gone counts as removed.
  if (unlink(s.path.c_str()) != 0 && errno != ENOENT) return Fail(s, ZIP_ER_REMOVE, errno);
  SyncFolder(FolderOf(s.path));
  return 0;
}

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  DurableSource& s = *static_cast<DurableSource*>(userdata);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      s.readPos = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return Read(s, data, len);
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT:
      return Stat(s, data, len);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s.error, data, len);
    case ZIP_SOURCE_FREE:
      // Drops the temporary file of a write that was begun but neither committed nor rolled back.
      RollbackWrite(s);
      if (s.readFd >= 0) close(s.readFd);
      zip_error_fini(&s.error);
      delete &s;
      return 0;
    case ZIP_SOURCE_SEEK: {
      zip_int64_t pos = zip_source_seek_compute_offset(s.readPos, s.size, data, len, &s.error);
      if (pos < 0) return -1;
      s.readPos = static_cast<zip_uint64_t>(pos);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(s.readPos);
    case ZIP_SOURCE_BEGIN_WRITE:
      return BeginWrite(s);
    case ZIP_SOURCE_WRITE:
      return Write(s, data, len);
    case ZIP_SOURCE_SEEK_WRITE:
      return SeekWrite(s, data, len);
    case ZIP_SOURCE_TELL_WRITE:
      // Counts buffered bytes as written: 1,048,576 flushed and 500 pending give 1,049,076.
      return static_cast<zip_int64_t>(s.writeEnd + s.pending.size());
    case ZIP_SOURCE_COMMIT_WRITE:
      return CommitWrite(s);
    case ZIP_SOURCE_ROLLBACK_WRITE:
      RollbackWrite(s);
      return 0;
    case ZIP_SOURCE_REMOVE:
      return Remove(s);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE,
          ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_COMMIT_WRITE,
          ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_REMOVE, ZIP_SOURCE_SUPPORTS, -1);
    default:
      return Fail(s, ZIP_ER_OPNOTSUPP, 0);
  }
}

}  // namespace

zip_source_t* CreateDurableSource(const std::string& path, zip_error_t* error) {
  auto* s = new DurableSource;
  s->path = path;
  zip_error_init(&s->error);
  // Stays open for the life of the source, so the old contents remain readable even after a new
  // file is renamed over the path.
  s->readFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (s->readFd >= 0) {
    struct stat st;
    if (fstat(s->readFd, &st) != 0 || !S_ISREG(st.st_mode)) {
      int e = errno ? errno : EISDIR;
      close(s->readFd);
      delete s;
      zip_error_set(error, ZIP_ER_OPEN, e);
      return nullptr;
    }
    s->size = static_cast<zip_uint64_t>(st.st_size);
    s->mtime = st.st_mtime;
  } else if (errno != ENOENT) {
    // Saved first, because the cleanup may change errno.
    int e = errno;
    delete s;
    zip_error_set(error, ZIP_ER_OPEN, e);
    return nullptr;
  }
  zip_source_t* src = zip_source_function_create(Callback, s, error);
  // Without a source there will be no free command, so the state is released here.
  if (!src) {
    if (s->readFd >= 0) close(s->readFd);
    delete s;
  }
  return src;
}

zip_t* OpenDurableArchive(const std::string& path, int flags, zip_error_t* error) {
  zip_source_t* src = CreateDurableSource(path, error);
  if (!src) return nullptr;
  zip_t* za = zip_open_from_source(src, flags, error);
  // libzip takes over the source only when opening succeeds; freeing it here runs the free
  // command, which deletes the state.
  if (!za) zip_source_free(src);
  return za;
}

}  // namespace archive
