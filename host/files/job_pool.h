// A few threads that run file jobs (each returns 0 or an error code) while
// the caller goes on deciding what comes next. The caller keeps every
// decision and every message; the pool only runs what it is given and
// reports how each job ended, by the tag it was given. With no workers a
// job runs at once in Submit, on the caller's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class JobPool {
 public:
  struct Done {
    size_t tag = 0;
    int error = 0;
  };

  // The workers worth starting here: some cores are left to the caller and
  // to the disk's own threads; none on a machine with one core.
  static unsigned DefaultWorkers();

  explicit JobPool(unsigned workers = DefaultWorkers());
  ~JobPool();  // waits for every job given
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }

  // Queues a job; waits while too many are waiting already (so that the
  // jobs' memory and open files stay bounded).
  void Submit(size_t tag, std::function<int()> job);
  // The jobs ended since the last call, in the order they ended; does not
  // wait.
  std::vector<Done> Collect();
  // Waits until every job given has ended; returns those not yet collected.
  std::vector<Done> Drain();
  // Jobs given and not yet collected (running, waiting or ended).
  size_t Outstanding() const;

 private:
  struct Job {
    size_t tag;
    std::function<int()> run;
  };
  void Work();

  mutable std::mutex lock_;
  std::condition_variable work_;  // workers wait for jobs
  std::condition_variable room_;  // Submit and Drain wait for workers
  std::deque<Job> waiting_;
  std::vector<Done> ended_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace host
