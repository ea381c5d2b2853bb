#include "host/files/writeback_starter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

// Files waiting for the thread; beyond this the copy waits, so that it
// never holds more descriptors open than this.
constexpr size_t kMostWaiting = 256;

}  // namespace

WritebackStarter::~WritebackStarter() { Finish(); }

void WritebackStarter::Hand(int fd) {
  std::unique_lock<std::mutex> hold(lock_);
  if (!worker_.joinable()) {
    stopping_ = false;
    worker_ = std::thread([this] { Run(); });
  }
  changed_.wait(hold, [this] { return waiting_.size() < kMostWaiting; });
  waiting_.push_back(fd);
  // Only a thread that found nothing to do waits to be woken.
  if (waiting_.size() == 1) changed_.notify_all();
}

void WritebackStarter::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    int fd = waiting_.front();
    waiting_.pop_front();
    if (waiting_.size() == kMostWaiting - 1) changed_.notify_all();  // the copy may wait
    hold.unlock();
    // The data goes to the disk now rather than at the final flush.
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    int error = close(fd) == 0 ? 0 : errno;
    hold.lock();
    if (firstError_ == 0) firstError_ = error;
  }
}

int WritebackStarter::Finish() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!worker_.joinable()) return 0;
    stopping_ = true;
    changed_.notify_all();
  }
  worker_.join();
  std::lock_guard<std::mutex> hold(lock_);
  int error = firstError_;
  firstError_ = 0;
  return error;
}

}  // namespace host
