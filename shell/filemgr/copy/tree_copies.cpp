#include "shell/filemgr/copy/tree_copies.h"

#include <algorithm>
#include <utility>

#include "host/dos/errors.h"

namespace filemgr {

TreeCopies::TreeCopies(unsigned workers) : pool_(workers) {}

CopyResult TreeCopies::Give(CopyRun& run, const CopySource& source, const CopyTarget& target) {
  if (failed_) return kCopyFailed;
  size_t tag = next_++;
  // The entry stays (and with it what the job reads) until the job is
  // taken back.
  const Given& given = given_.emplace(tag, Given{source, target}).first->second;
  writing_.insert(target.hostPath);
  // Later files of the folder see the new name at once, as if written.
  if (!target.exists) command::AddToIndex(run.IndexOf(target.hostFolder), target.hostName);
  host::WritebackStarter* writeback = &run.writes.Writeback();
  pool_.Submit(
      tag, [&given, writeback] { return WriteCopy(given.source, given.target, writeback); },
      LaneOf(target.hostFolder));
  return TakeBack(run, pool_.Collect());
}

size_t TreeCopies::LaneOf(const std::string& hostFolder) {
  if (hostFolder != laneFolder_ || ++inLane_ == kFilesPerLane) {
    ++lane_;
    inLane_ = 0;
    laneFolder_ = hostFolder;
  }
  return lane_;
}

CopyResult TreeCopies::Finish(CopyRun& run) { return TakeBack(run, pool_.Drain()); }

CopyResult TreeCopies::TakeBack(CopyRun& run, std::vector<host::JobPool::Done> ended) {
  bool anyFailed = std::any_of(ended.begin(), ended.end(),
                               [](const host::JobPool::Done& d) { return d.error != 0; });
  // A failure is answered in order: first every copy given before it ends.
  if (anyFailed) {
    std::vector<host::JobPool::Done> rest = pool_.Drain();
    ended.insert(ended.end(), rest.begin(), rest.end());
  }
  std::sort(
      ended.begin(), ended.end(),
      [](const host::JobPool::Done& a, const host::JobPool::Done& b) { return a.tag < b.tag; });
  for (const host::JobPool::Done& d : ended) {
    auto it = given_.find(d.tag);
    if (it == given_.end()) continue;
    Given g = std::move(it->second);
    given_.erase(it);
    writing_.erase(writing_.find(g.target.hostPath));
    if (d.error == dos::kErrNone) {
      NoteCopied(run, g.source, g.target, run.Moving());
    } else if (!failed_) {
      failed_ = SettleCopy(run, g.source, g.target, run.Moving(), d.error) != kCopyDone;
    }
  }
  return failed_ ? kCopyFailed : kCopyDone;
}

}  // namespace filemgr
