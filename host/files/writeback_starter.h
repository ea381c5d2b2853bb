// Starts the disk on newly written files while the copy goes on. Each file
// handed over is put to the disk (sync_file_range) and closed by a thread of
// its own, so that the writing of one file's data overlaps the copying of
// the next and the flush that makes the copies durable finds little left.
// It does not wait for the disk: the caller still flushes (fsync, syncfs).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace host {

class WritebackStarter {
 public:
  WritebackStarter() = default;
  ~WritebackStarter();
  WritebackStarter(const WritebackStarter&) = delete;
  WritebackStarter& operator=(const WritebackStarter&) = delete;

  // Takes the open descriptor of a file just written; it is closed later.
  void Hand(int fd);
  // Waits until every file handed over is started and closed. Returns 0 or
  // the errno of the first close that failed.
  int Finish();

 private:
  void Run();

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<int> waiting_;
  bool stopping_ = false;
  int firstError_ = 0;
  std::thread worker_;
};

}  // namespace host
