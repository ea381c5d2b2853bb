// The file copies of one tree, written by a few workers while the tree is
// walked. Every decision (folders, questions, refusals, messages) stays with
// the caller, in order; a worker only writes a decided copy. How each copy
// ended is taken back in the order the copies were given: a whole copy is
// noted (flushed at the end; for a move its source deleted then), and the
// first failure gets its message or question as if it had been written on
// the spot.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/files/job_pool.h"
#include "shell/filemgr/copy/copy_one_file.h"

namespace filemgr {

class TreeCopies {
 public:
  explicit TreeCopies(unsigned workers = host::JobPool::DefaultWorkers());

  // Hands the copy to a worker (and takes back the copies that ended).
  // kCopyFailed when an earlier copy failed and the user did not go on.
  CopyResult Give(CopyRun& run, const CopySource& source, const CopyTarget& target);
  // True while a copy onto this host path is not taken back yet.
  bool Writing(const std::string& hostPath) const { return writing_.count(hostPath) != 0; }
  // Waits for every copy given and takes them back; kCopyFailed when one
  // failed (after its message), or after an earlier failure.
  CopyResult Finish(CopyRun& run);

 private:
  struct Given {
    CopySource source;
    CopyTarget target;
  };
  CopyResult TakeBack(CopyRun& run, std::vector<host::JobPool::Done> ended);
  // The files of one folder are made one after the other (each takes the
  // folder's lock), a run of them on one worker; another folder's beside
  // them on another. A big folder is shared out in runs of this many.
  static constexpr size_t kFilesPerLane = 16;
  size_t LaneOf(const std::string& hostFolder);

  std::map<size_t, Given> given_;  // by tag, in the order given
  std::multiset<std::string> writing_;
  size_t next_ = 0;
  bool failed_ = false;
  std::string laneFolder_;
  size_t lane_ = 0;
  size_t inLane_ = 0;
  // Last, so that it goes first: its end waits for the jobs, which read
  // the entries above.
  host::JobPool pool_;
};

}  // namespace filemgr
