// The folders of a tree walk read ahead of it on reader threads, handed to
// the walk strictly in its own order (depth first). The walk goes on while
// the readers read the folders it will come to next; it waits only when the
// next one is not read yet. Only a limited number of folders is read ahead,
// so a drive of millions of files is never held in memory.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/dos/search.h"

namespace tui {

// A folder of the walk: the DOS path the visits get ("C:\GAMES\"), its host
// path and its parent's, the length of its canonical DOS path and its
// identity.
struct WalkFolder {
  std::string dir;
  std::string host;
  std::string parentHost;
  size_t dosLength = 0;
  dos::HostId id;
};

// A subfolder the walk may go into: its place among the folder's subfolders
// as read (the walk turns its spinner once for each of them).
struct WalkSubfolder {
  WalkFolder folder;
  size_t entry = 0;
};

// What the read of a folder gives the walk.
struct FolderContents {
  int error = 0;                          // the read failed: nothing to visit
  std::vector<dos::SearchRec> matches;    // visited in this order
  size_t folderEntries = 0;               // subfolders as read
  std::vector<WalkSubfolder> subfolders;  // those the walk may go into
};

// Reads a folder; onMainThread tells where it runs. When stop turns true the
// walk has ended: the read may end early (its contents are not used).
using FolderReader = std::function<FolderContents(const WalkFolder& folder, bool onMainThread,
                                                  const std::atomic<bool>& stop)>;

class WalkAhead {
 public:
  // readers threads (0: each folder is read on the main thread when the walk
  // comes to it) read at most window folders ahead.
  WalkAhead(FolderReader read, int readers, size_t window);
  ~WalkAhead();  // the readers stop (each after its folder) and are joined
  WalkAhead(const WalkAhead&) = delete;
  WalkAhead& operator=(const WalkAhead&) = delete;

  // The top folder's subfolders, to be walked in this order.
  void Start(const std::vector<WalkSubfolder>& folders);
  // The contents of the next folder of the walk: the first subfolder not yet
  // taken nor passed over of the folder taken last, or of the nearest folder
  // above it. While it waits, waiting runs every 10 ms; false when waiting
  // asked to stop.
  bool TakeNext(FolderContents& contents, const std::function<bool()>& waiting);
  // Passes over the next folder and everything below it.
  void PassNext();

 private:
  enum class State { kWaiting, kReading, kRead };
  struct Node {
    WalkFolder folder;
    int depth = 0;
    State state = State::kWaiting;
    bool dropped = false;  // passed over while a reader read it
    FolderContents contents;
  };
  using List = std::list<Node>;

  void ReaderLoop();
  List::iterator Head();
  List::iterator FirstWaiting();
  bool RoomToRead() const;
  // The folder of node read, on any thread (the lock held by lock).
  void Read(List::iterator node, std::unique_lock<std::mutex>& lock, bool onMainThread);
  void Insert(List::iterator before, const std::vector<WalkSubfolder>& folders, int depth);
  // Wakes up to count idle readers (the lock held).
  void WakeReaders(size_t count);

  FolderReader reader_;
  size_t window_;
  std::mutex mutex_;
  std::condition_variable workReady_;  // a folder to read, or room to read it
  std::condition_variable folderRead_;
  List list_;                           // folders not yet taken, in the walk's order
  size_t held_ = 0;                     // folders being read or read, not taken
  size_t heldEntries_ = 0;              // the matches and subfolders they hold
  size_t idleReaders_ = 0;              // readers waiting for work or room
  bool waitingForHead_ = false;         // the walk waits for the next folder
  std::atomic<bool> stopping_ = false;  // set under the lock
  std::vector<std::thread> readers_;
};

// The readers a walk on this machine starts: one fewer than the cores it may
// use, at most 7 (the walk reads too while it would wait).
int AheadReaders();

}  // namespace tui
