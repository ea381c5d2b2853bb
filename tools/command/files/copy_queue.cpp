#include "tools/command/files/copy_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/errors.h"

namespace command {
namespace {

// A batch: the files written aside before they are flushed.
constexpr size_t kBatchFiles = 1024;
constexpr unsigned long long kBatchBytes = 512ull << 20;
// Up to this many files or folders are flushed one by one: a flush of the
// whole file system would wait for other programs' data too.
constexpr size_t kOneByOne = 16;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the whole file system that holds folder. Returns 0 or the DOS error.
int SyncFileSystemOf(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return dos::ErrorFromErrno(errno);
  int error = syncfs(fd) == 0 ? 0 : dos::ErrorFromErrno(errno);
  close(fd);
  return error;
}

// Flushes one file or folder by its path. Returns 0 or the DOS error.
int SyncPath(const std::string& path, int flags) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return dos::ErrorFromErrno(errno);
  int error = fsync(fd) == 0 || errno == EINVAL ? 0 : dos::ErrorFromErrno(errno);
  close(fd);
  return error;
}

}  // namespace

CopyQueue::~CopyQueue() { Finish(true); }

int CopyQueue::Add(const std::vector<CopySource>& sources, const std::string& targetHost,
                   const CopyOptions& options, size_t tag) {
  Pending pending;
  pending.tag = tag;
  int error = WriteAside(sources, targetHost, options, pending.aside);
  if (error != 0) return error;
  struct stat st {};
  fstat(pending.aside.fd, &st);
  error = CloseAside(pending.aside);
  if (error != 0) return error;
  waitingOn_.emplace(st.st_dev, FolderOf(targetHost));
  waitingBytes_ += static_cast<unsigned long long>(st.st_size);
  waiting_.push_back(std::move(pending));
  if (waiting_.size() >= kBatchFiles || waitingBytes_ >= kBatchBytes) PlaceWaiting();
  return 0;
}

int CopyQueue::FlushWaiting() {
  int first = 0;
  if (waiting_.size() <= kOneByOne) {
    for (const Pending& pending : waiting_) {
      int error = SyncPath(pending.aside.tempPath, 0);
      if (first == 0) first = error;
    }
    return first;
  }
  for (const auto& [device, folder] : waitingOn_) {
    int error = SyncFileSystemOf(folder);
    if (first == 0) first = error;
  }
  return first;
}

void CopyQueue::FlushPlacedFolders() {
  if (placedIn_.size() <= kOneByOne) {
    for (const std::string& folder : placedIn_) SyncPath(folder, O_DIRECTORY);
  } else {
    for (const auto& [device, folder] : placedOn_) SyncFileSystemOf(folder);
  }
  placedIn_.clear();
  placedOn_.clear();
}

void CopyQueue::PlaceWaiting() {
  int error = FlushWaiting();
  for (Pending& pending : waiting_) {
    int placed = error != 0 ? error : PlaceAside(pending.aside);
    if (placed != 0) DiscardAside(pending.aside);
    if (placed == 0) placedIn_.insert(FolderOf(pending.aside.targetHost));
    done_.push_back({pending.tag, placed});
  }
  placedOn_.insert(waitingOn_.begin(), waitingOn_.end());
  waiting_.clear();
  waitingBytes_ = 0;
  waitingOn_.clear();
}

std::vector<CopyQueue::Done> CopyQueue::Finish(bool discard) {
  if (discard) {
    for (Pending& pending : waiting_) {
      DiscardAside(pending.aside);
      done_.push_back({pending.tag, kCopyInterrupted});
    }
    waiting_.clear();
    waitingBytes_ = 0;
    waitingOn_.clear();
  } else if (!waiting_.empty()) {
    PlaceWaiting();
  }
  // The renames themselves are made to stay.
  FlushPlacedFolders();
  std::vector<Done> done;
  done.swap(done_);
  return done;
}

}  // namespace command
