// The read-ahead of a walk's folders: whatever the readers and the window,
// the walk gets its folders in its own depth-first order, passed-over
// folders are never handed out, only a window of folders is read ahead, and
// a walk that stops while a reader is busy returns at once. Readers leave
// the session's signals to the main thread.
#include "tui/walk_ahead.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tui {
namespace {

using namespace std::chrono_literals;

// A made-up tree: each folder's host path names it ("/2/0/1"), its
// children are folders 0 to n - 1 below it, some of them entries the walk
// may not go into.
class Tree {
 public:
  Tree(unsigned seed, bool passSome) : passSome_(passSome) {
    std::mt19937 random(seed);
    Grow("", 0, random);
  }
  size_t Folders() const { return children_.size(); }

  // The contents of a folder as a reader gives them, taking a little time.
  FolderContents Read(const WalkFolder& folder) const {
    thread_local std::mt19937 pause(std::hash<std::thread::id>()(std::this_thread::get_id()));
    std::this_thread::sleep_for(std::chrono::microseconds(pause() % 200));
    FolderContents contents;
    dos::SearchRec mark;
    mark.name = folder.host;
    contents.matches.push_back(mark);
    const std::vector<int>& kids = children_.at(folder.host);
    contents.folderEntries = kids.size() * 2;
    for (size_t i = 0; i < kids.size(); ++i) {
      WalkSubfolder sub;
      sub.entry = i * 2 + 1;  // every other entry is one not gone into
      sub.folder.host = folder.host + "/" + std::to_string(kids[i]);
      contents.subfolders.push_back(sub);
    }
    return contents;
  }
  // The top's subfolders.
  std::vector<WalkSubfolder> Top() const {
    WalkFolder top;
    return Read(top).subfolders;
  }
  // The order a walk that reads each folder as it comes gives.
  void Expected(const std::string& host, std::vector<std::string>& order) const {
    for (int kid : children_.at(host)) {
      std::string sub = host + "/" + std::to_string(kid);
      if (PassedOver(sub)) continue;
      order.push_back(sub);
      Expected(sub, order);
    }
  }
  // Folders the walk passes over (as it does one it has entered before).
  bool PassedOver(const std::string& host) const {
    return passSome_ && (host == "/3" || host.ends_with("/1/4"));
  }

 private:
  void Grow(const std::string& host, int depth, std::mt19937& random) {
    int count = depth == 0 ? 8 : depth >= 5 ? 0 : static_cast<int>(random() % 6);
    std::vector<int>& kids = children_[host];
    for (int i = 0; i < count; ++i) kids.push_back(i);
    for (int i = 0; i < count; ++i) Grow(host + "/" + std::to_string(i), depth + 1, random);
  }
  bool passSome_;
  std::map<std::string, std::vector<int>> children_;
};

void WalkBelow(const Tree& tree, WalkAhead& ahead, const FolderContents& contents,
               std::vector<std::string>& order, std::atomic<int>& taken) {
  for (const WalkSubfolder& sub : contents.subfolders) {
    if (tree.PassedOver(sub.folder.host)) {
      ahead.PassNext();
      continue;
    }
    FolderContents below;
    ASSERT_TRUE(ahead.TakeNext(below, [] { return true; }));
    ++taken;
    ASSERT_EQ(below.matches.size(), 1u);
    EXPECT_EQ(below.matches[0].name, sub.folder.host) << "the contents of another folder";
    order.push_back(sub.folder.host);
    WalkBelow(tree, ahead, below, order, taken);
  }
}

TEST(WalkAhead, GivesTheFoldersInTheWalksOrderWithinItsWindow) {
  for (unsigned seed : {1u, 2u}) {
    // Folders passed over were read ahead for nothing: the window is
    // counted on a walk that passes over none.
    bool passSome = seed == 1;
    Tree tree(seed, passSome);
    std::vector<std::string> expected;
    tree.Expected("", expected);
    ASSERT_GT(tree.Folders(), 100u);
    for (int readers : {0, 1, 3, 8}) {
      for (size_t window : {1u, 4u, 64u}) {
        std::atomic<int> started = 0, taken = 0, mostAhead = 0;
        std::atomic<bool> offMain = false, signalsTaken = false;
        WalkAhead ahead(
            [&](const WalkFolder& folder, bool onMainThread, const std::atomic<bool>&) {
              int ahead = ++started - taken;
              for (int seen = mostAhead;
                   ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead);) {
              }
              if (!onMainThread) {
                offMain = true;
                // The session's signals go to the main thread, a fault to its own.
                sigset_t mask;
                pthread_sigmask(SIG_BLOCK, nullptr, &mask);
                if (!sigismember(&mask, SIGTERM) || !sigismember(&mask, SIGWINCH) ||
                    sigismember(&mask, SIGSEGV)) {
                  signalsTaken = true;
                }
              }
              return tree.Read(folder);
            },
            readers, window);
        FolderContents top;
        top.subfolders = tree.Top();
        top.folderEntries = top.subfolders.size() * 2;
        ahead.Start(top.subfolders);
        std::vector<std::string> order;
        WalkBelow(tree, ahead, top, order, taken);
        std::string what = "readers " + std::to_string(readers) + ", window " +
                           std::to_string(window) + ", seed " + std::to_string(seed);
        EXPECT_EQ(order, expected) << what;
        // The window, the walk's own read of the next folder, and a read that
        // starts while the walk counts the folder it took.
        if (!passSome) {
          EXPECT_LE(mostAhead, static_cast<int>(window) + 2) << what;
        }
        EXPECT_EQ(offMain, readers > 0) << what;
        EXPECT_FALSE(signalsTaken) << what;
      }
    }
  }
}

TEST(WalkAhead, AWalkThatStopsWhileAReaderIsBusyEndsAtOnce) {
  std::atomic<bool> busy = false;
  auto started = std::chrono::steady_clock::now();
  {
    WalkAhead ahead(
        [&](const WalkFolder&, bool, const std::atomic<bool>& stop) {
          busy = true;
          // A slow folder, whose read ends early once the walk has ended.
          for (int i = 0; i < 500 && !stop; ++i) std::this_thread::sleep_for(10ms);
          return FolderContents{};
        },
        2, 8);
    std::vector<WalkSubfolder> top(1);
    ahead.Start(top);
    while (!busy) std::this_thread::yield();
    int asked = 0;
    FolderContents contents;
    EXPECT_FALSE(ahead.TakeNext(contents, [&] { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "waited for the reader";
  }  // the reader is told to stop, and joined
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "the reader read on";
}

}  // namespace
}  // namespace tui
