#include "host/files/job_pool.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

// Beyond this many jobs waiting, Submit waits for a worker.
constexpr size_t kMostWaiting = 64;
// More workers than this gain nothing on one disk: the file system's own
// locks and the device queue become the limit.
constexpr unsigned kMostWorkers = 4;

}  // namespace

unsigned JobPool::DefaultWorkers() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : std::min(kMostWorkers, cores - 1);
}

JobPool::JobPool(unsigned workers) {
  threads_.reserve(workers);
  for (unsigned k = 0; k < workers; ++k) threads_.emplace_back([this] { Work(); });
}

JobPool::~JobPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void JobPool::Submit(size_t tag, std::function<int()> job) {
  if (threads_.empty()) {
    int error = job();
    std::lock_guard<std::mutex> hold(lock_);
    ended_.push_back({tag, error});
    return;
  }
  std::unique_lock<std::mutex> hold(lock_);
  room_.wait(hold, [this] { return waiting_.size() < kMostWaiting; });
  waiting_.push_back({tag, std::move(job)});
  hold.unlock();
  work_.notify_one();
}

void JobPool::Work() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    work_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    bool roomMade = waiting_.size() == kMostWaiting - 1;
    hold.unlock();
    if (roomMade) room_.notify_all();
    int error = job.run();
    hold.lock();
    --running_;
    ended_.push_back({job.tag, error});
    if (waiting_.empty() && running_ == 0) room_.notify_all();
  }
}

std::vector<JobPool::Done> JobPool::Collect() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(ended_, {});
}

std::vector<JobPool::Done> JobPool::Drain() {
  std::unique_lock<std::mutex> hold(lock_);
  room_.wait(hold, [this] { return waiting_.empty() && running_ == 0; });
  return std::exchange(ended_, {});
}

size_t JobPool::Outstanding() const {
  std::lock_guard<std::mutex> hold(lock_);
  return waiting_.size() + running_ + ended_.size();
}

}  // namespace host
