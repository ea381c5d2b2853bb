#include "host/files/job_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using host::JobPool;

// Every job runs once and its result comes back under its tag, with or
// without workers, however the results are taken back.
TEST(JobPool, EveryJobEndsOnceUnderItsTag) {
  for (unsigned workers : {0u, 1u, 3u}) {
    JobPool pool(workers);
    EXPECT_EQ(pool.Workers(), workers);
    std::atomic<int> runs = 0;
    std::vector<JobPool::Done> ended;
    constexpr size_t kJobs = 500;  // more than wait at once
    for (size_t tag = 0; tag < kJobs; ++tag) {
      pool.Submit(tag, [&runs, tag] {
        ++runs;
        return tag % 7 == 3 ? 28 : 0;
      });
      if (tag % 50 == 0) {
        std::vector<JobPool::Done> some = pool.Collect();
        ended.insert(ended.end(), some.begin(), some.end());
      }
    }
    std::vector<JobPool::Done> rest = pool.Drain();
    ended.insert(ended.end(), rest.begin(), rest.end());
    EXPECT_EQ(pool.Outstanding(), 0u);
    EXPECT_TRUE(pool.Collect().empty());
    ASSERT_EQ(ended.size(), kJobs) << workers << " workers";
    std::sort(ended.begin(), ended.end(),
              [](const JobPool::Done& a, const JobPool::Done& b) { return a.tag < b.tag; });
    for (size_t tag = 0; tag < kJobs; ++tag) {
      EXPECT_EQ(ended[tag].tag, tag);
      EXPECT_EQ(ended[tag].error, tag % 7 == 3 ? 28 : 0);
    }
    EXPECT_EQ(runs, static_cast<int>(kJobs));
  }
}

// The jobs of one lane run one after the other, in the order given; the
// lanes run beside each other.
TEST(JobPool, ALaneRunsInOrder) {
  JobPool pool(3);
  constexpr size_t kLanes = 10, kPerLane = 40;
  std::vector<std::vector<size_t>> seen(kLanes);
  std::vector<std::atomic<int>> inside(kLanes);
  std::atomic<bool> overlapped = false;
  for (size_t lane = 0; lane < kLanes; ++lane) {
    for (size_t k = 0; k < kPerLane; ++k) {
      pool.Submit(
          lane * kPerLane + k,
          [&, lane, k] {
            if (++inside[lane] > 1) overlapped = true;
            seen[lane].push_back(k);
            --inside[lane];
            return 0;
          },
          lane);
    }
  }
  EXPECT_EQ(pool.Drain().size(), kLanes * kPerLane);
  EXPECT_FALSE(overlapped);
  for (const std::vector<size_t>& s : seen) {
    ASSERT_EQ(s.size(), kPerLane);
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
  }
}

// A pool that goes away first finishes every job it was given.
TEST(JobPool, EndingWaitsForTheJobsGiven) {
  std::atomic<int> runs = 0;
  {
    JobPool pool(2);
    for (size_t tag = 0; tag < 20; ++tag) {
      pool.Submit(tag, [&runs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ++runs, 0;
      });
    }
  }
  EXPECT_EQ(runs, 20);
}

TEST(JobPool, OneCoreGetsNoWorkers) {
  unsigned cores = std::thread::hardware_concurrency();
  unsigned workers = JobPool::DefaultWorkers();
  if (cores <= 1) {
    EXPECT_EQ(workers, 0u);
  }
  EXPECT_LE(workers, 4u);
  EXPECT_LT(workers, std::max(cores, 1u));
}

}  // namespace
