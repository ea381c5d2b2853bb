#include "host/files/job_pool.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace host {
namespace {

// Beyond this many jobs waiting for one worker, Submit waits.
constexpr size_t kMostWaiting = 32;
// More workers than this gain nothing on one disk: the file system's own
// locks and the device queue become the limit.
constexpr unsigned kMostWorkers = 4;

}  // namespace

unsigned UsableCores() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return static_cast<unsigned>(CPU_COUNT(&cpus));
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned JobPool::DefaultWorkers() {
  unsigned cores = UsableCores();
  return cores <= 1 ? 0 : std::min(kMostWorkers, cores - 1);
}

JobPool::JobPool(unsigned workers) {
  for (unsigned k = 0; k < workers; ++k) workers_.emplace_back();
  threads_.reserve(workers);
  for (Worker& w : workers_) threads_.emplace_back([this, &w] { Work(w); });
}

JobPool::~JobPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  for (Worker& w : workers_) w.wake.notify_one();
  for (std::thread& t : threads_) t.join();
}

void JobPool::Submit(size_t tag, std::function<int()> job, size_t lane) {
  if (workers_.empty()) {
    int error = job();
    std::lock_guard<std::mutex> hold(lock_);
    ended_.push_back({tag, error});
    return;
  }
  std::unique_lock<std::mutex> hold(lock_);
  // A new lane goes to the worker with the least waiting.
  if (lane != lane_ || !laneWorker_) {
    lane_ = lane;
    laneWorker_ = &*std::min_element(
        workers_.begin(), workers_.end(),
        [](const Worker& a, const Worker& b) { return a.waiting.size() < b.waiting.size(); });
  }
  Worker& w = *laneWorker_;
  room_.wait(hold, [&w] { return w.waiting.size() < kMostWaiting; });
  w.waiting.push_back({tag, std::move(job)});
  ++unfinished_;
  // A busy worker takes the job when it is done: only an idle one is woken.
  bool wake = w.idle;
  hold.unlock();
  if (wake) w.wake.notify_one();
}

void JobPool::Work(Worker& me) {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    me.idle = true;
    me.wake.wait(hold, [this, &me] { return stopping_ || !me.waiting.empty(); });
    me.idle = false;
    if (me.waiting.empty()) return;
    Job job = std::move(me.waiting.front());
    me.waiting.pop_front();
    bool roomMade = me.waiting.size() == kMostWaiting - 1;
    hold.unlock();
    if (roomMade) room_.notify_all();
    int error = job.run();
    job.run = nullptr;  // what it holds goes before the caller hears of it
    hold.lock();
    ended_.push_back({job.tag, error});
    if (--unfinished_ == 0) room_.notify_all();
  }
}

std::vector<JobPool::Done> JobPool::Collect() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(ended_, {});
}

std::vector<JobPool::Done> JobPool::Drain() {
  std::unique_lock<std::mutex> hold(lock_);
  room_.wait(hold, [this] { return unfinished_ == 0; });
  return std::exchange(ended_, {});
}

size_t JobPool::Outstanding() const {
  std::lock_guard<std::mutex> hold(lock_);
  return unfinished_ + ended_.size();
}

}  // namespace host
