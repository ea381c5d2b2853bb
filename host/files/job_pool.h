// A few threads that run file jobs (each returns 0 or an error code) while
// the caller goes on deciding what comes next. The caller keeps every
// decision and every message; the pool only runs what it is given and
// reports how each job ended, by the tag it was given. With no workers a
// job runs at once in Submit, on the caller's thread.
//
// Each job goes to a lane: jobs of one lane run one after the other, in
// order, on one worker (the one with the least waiting when the lane began).
// Jobs that would contend (files made in one folder take the folder's lock)
// are given one lane; jobs of other lanes run beside them. Lanes are given
// one after the other: a lane ends when a job of another lane comes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

// The cores this process may run on (its share of a container or of
// taskset), not all those the machine has; at least 1.
unsigned UsableCores();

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

  // Queues a job on a lane; waits while too many wait for that lane's
  // worker already (so that the jobs' memory and open files stay bounded).
  void Submit(size_t tag, std::function<int()> job, size_t lane = 0);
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
  struct Worker {
    std::deque<Job> waiting;
    std::condition_variable wake;  // the worker waits for a job
    bool idle = false;
  };
  void Work(Worker& me);

  mutable std::mutex lock_;
  std::condition_variable room_;  // Submit and Drain wait for workers
  std::deque<Worker> workers_;    // a deque: the threads hold references
  std::vector<Done> ended_;
  size_t unfinished_ = 0;  // waiting or running
  size_t lane_ = 0;        // the lane given last, and its worker
  Worker* laneWorker_ = nullptr;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace host
