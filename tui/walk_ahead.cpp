#include "tui/walk_ahead.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "host/files/job_pool.h"

namespace tui {
namespace {

// The matches and subfolders the folders read ahead may hold together: a
// folder holding more is still read when the walk needs it.
constexpr size_t kMaxHeldEntries = 1 << 16;
// The walk looks at the keyboard while it waits, more often than keys go
// stale (50 ms).
constexpr auto kWaitStep = std::chrono::milliseconds(10);

size_t EntriesOf(const FolderContents& contents) {
  return contents.matches.size() + contents.subfolders.size();
}

// The signals a reader leaves to the main thread, where the session's
// handlers expect them: all but those of a fault of the thread's own.
sigset_t SignalsForTheMainThread() {
  sigset_t signals;
  sigfillset(&signals);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    sigdelset(&signals, fault);
  }
  return signals;
}

}  // namespace

WalkAhead::WalkAhead(FolderReader read, int readers, size_t window)
    : reader_(std::move(read)), window_(std::max<size_t>(window, 1)) {
  if (readers <= 0) return;
  dos::ReadyForReaderThreads();
  // The readers start with those signals blocked.
  sigset_t blocked = SignalsForTheMainThread(), before;
  pthread_sigmask(SIG_BLOCK, &blocked, &before);
  for (int i = 0; i < readers; ++i) readers_.emplace_back([this] { ReaderLoop(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WalkAhead::~WalkAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workReady_.notify_all();
  for (std::thread& reader : readers_) reader.join();
}

void WalkAhead::Start(const std::vector<WalkSubfolder>& folders) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Insert(list_.begin(), folders, 0);
    WakeReaders(folders.size());
  }
}

bool WalkAhead::TakeNext(FolderContents& contents, const std::function<bool()>& waiting) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto lastAsked = std::chrono::steady_clock::now();
  // Asks waiting at most every kWaitStep; false when it stops the walk.
  auto askWaiting = [&](bool timedOut) {
    auto now = std::chrono::steady_clock::now();
    if (!timedOut && now - lastAsked < kWaitStep) return true;
    lastAsked = now;
    lock.unlock();
    bool goOn = waiting();
    lock.lock();
    return goOn;
  };
  for (;;) {
    List::iterator head = Head();
    if (head == list_.end()) {  // the walk asked for more than it was given
      contents = {};
      return true;
    }
    if (head->state == State::kRead) {
      contents = std::move(head->contents);
      heldEntries_ -= EntriesOf(contents);
      --held_;
      list_.erase(head);
      WakeReaders(1);  // room for one more
      return true;
    }
    // Rather than wait for the next folder, the walk reads one itself: the
    // next one when no reader has taken it, else the first one waiting.
    List::iterator help = head->state == State::kWaiting ? head : FirstWaiting();
    if (help != list_.end() && (help == head || RoomToRead())) {
      Read(help, lock, true);
      if (!askWaiting(false)) return false;
      continue;
    }
    waitingForHead_ = true;
    bool timedOut = folderRead_.wait_for(lock, kWaitStep) == std::cv_status::timeout;
    waitingForHead_ = false;
    if (!askWaiting(timedOut)) return false;
  }
}

void WalkAhead::PassNext() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    List::iterator head = Head();
    if (head == list_.end()) return;
    int depth = head->depth;
    for (List::iterator it = head; it != list_.end() && (it == head || it->depth > depth);) {
      if (it->state == State::kReading) {
        it->dropped = true;  // its reader lets it go
        ++it;
        continue;
      }
      if (it->state == State::kRead) {
        heldEntries_ -= EntriesOf(it->contents);
        --held_;
      }
      it = list_.erase(it);
    }
    WakeReaders(readers_.size());
  }
}

void WalkAhead::ReaderLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    List::iterator next;
    ++idleReaders_;
    workReady_.wait(lock, [&] {
      if (stopping_) return true;
      next = RoomToRead() ? FirstWaiting() : list_.end();
      return next != list_.end();
    });
    --idleReaders_;
    if (stopping_) return;
    Read(next, lock, false);
  }
}

void WalkAhead::Read(List::iterator node, std::unique_lock<std::mutex>& lock, bool onMainThread) {
  node->state = State::kReading;
  ++held_;
  // The node stays in the list while it is read (a pass only marks it), and
  // nothing else changes its folder.
  lock.unlock();
  FolderContents contents = reader_(node->folder, onMainThread, stopping_);
  lock.lock();
  if (node->dropped) {
    --held_;
    list_.erase(node);
    WakeReaders(1);
    return;
  }
  node->state = State::kRead;
  heldEntries_ += EntriesOf(contents);
  // Its subfolders come next in the walk's order, before its own next
  // sibling: nothing below it was known before.
  Insert(std::next(node), contents.subfolders, node->depth + 1);
  size_t more = contents.subfolders.size();
  node->contents = std::move(contents);
  if (waitingForHead_ && node == Head()) folderRead_.notify_one();
  WakeReaders(more);
}

void WalkAhead::WakeReaders(size_t count) {
  // Only as many as there is work for: each wakes to the lock.
  for (size_t i = 0; i < std::min(count, idleReaders_); ++i) workReady_.notify_one();
}

WalkAhead::List::iterator WalkAhead::Head() {
  List::iterator it = list_.begin();
  while (it != list_.end() && it->dropped) ++it;
  return it;
}

WalkAhead::List::iterator WalkAhead::FirstWaiting() {
  return std::find_if(list_.begin(), list_.end(),
                      [](const Node& n) { return n.state == State::kWaiting; });
}

bool WalkAhead::RoomToRead() const { return held_ < window_ && heldEntries_ < kMaxHeldEntries; }

void WalkAhead::Insert(List::iterator before, const std::vector<WalkSubfolder>& folders,
                       int depth) {
  for (const WalkSubfolder& sub : folders) {
    Node node;
    node.folder = sub.folder;
    node.depth = depth;
    list_.insert(before, std::move(node));
  }
}

int AheadReaders() { return std::clamp(static_cast<int>(host::UsableCores()) - 1, 0, 7); }

}  // namespace tui
