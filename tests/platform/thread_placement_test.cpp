// Worker threads named with a prefix and a number each get a core of their own, in the order of the number.
#include "engine/platform/thread_placement.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A thread that names itself, reports its id and waits until the test lets it go.
class named_thread {
 public:
  named_thread(const std::string& name, std::atomic<bool>& release)
      : thread_([this, name, &release] {
          pthread_setname_np(pthread_self(), name.c_str());
          tid_ = gettid();
          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }) {
    while (tid_ == 0) std::this_thread::yield();
  }
  ~named_thread() { thread_.join(); }
  named_thread(const named_thread&) = delete;
  named_thread& operator=(const named_thread&) = delete;

  // The cores the thread may run on.
  std::vector<int> cores() const {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> found;
    if (sched_getaffinity(tid_, sizeof set, &set) != 0) return found;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) found.push_back(c);
    return found;
  }

 private:
  std::atomic<pid_t> tid_{0};
  std::thread thread_;
};

// Runs the test on two cores of those it has, and gives the others back at the end.
class on_two_cores {
 public:
  on_two_cores() {
    CPU_ZERO(&before_);
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int c = 0; c < CPU_SETSIZE && static_cast<int>(cores_.size()) < 2; ++c)
      if (CPU_ISSET(c, &before_)) {
        CPU_SET(c, &two);
        cores_.push_back(c);
      }
    if (cores_.size() == 2) sched_setaffinity(0, sizeof two, &two);
  }
  ~on_two_cores() { sched_setaffinity(0, sizeof before_, &before_); }
  const std::vector<int>& cores() const { return cores_; }

 private:
  cpu_set_t before_;
  std::vector<int> cores_;
};

TEST(ThreadPlacement, NumberedThreadsOfThePrefixTakeTheAllowedCoresInTurnAndOthersAreLeft) {
  on_two_cores two;
  if (two.cores().size() < 2) GTEST_SKIP() << "the test needs two cores";
  std::atomic<bool> release{false};
  std::vector<std::unique_ptr<named_thread>> threads;
  // Started out of order: the number after the prefix decides, not the order of starting.
  for (const char* name : {"vxworker-2", "vxworker-0", "vxworker-1", "vxworker-x", "vxother-0", "vxworker-3b"})
    threads.push_back(std::make_unique<named_thread>(name, release));
  const std::vector<int> untouched = threads[3]->cores();

  EXPECT_EQ(vx::spread_threads_named("vxworker-"), 3);

  const std::vector<int>& c = two.cores();
  EXPECT_EQ(threads[1]->cores(), std::vector<int>{c[0]});
  EXPECT_EQ(threads[2]->cores(), std::vector<int>{c[1]});
  EXPECT_EQ(threads[0]->cores(), std::vector<int>{c[0]});
  EXPECT_EQ(threads[3]->cores(), untouched);
  EXPECT_EQ(threads[4]->cores(), untouched);
  EXPECT_EQ(threads[5]->cores(), untouched);
  release = true;
}

TEST(ThreadPlacement, NothingIsPlacedWhenNoThreadHasTheNameOrOnlyOneCoreIsAllowed) {
  EXPECT_EQ(vx::spread_threads_named("vxnobody-"), 0);
  cpu_set_t before, one;
  CPU_ZERO(&before);
  sched_getaffinity(0, sizeof before, &before);
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &before)) {
      CPU_SET(c, &one);
      break;
    }
  sched_setaffinity(0, sizeof one, &one);
  std::atomic<bool> release{false};
  named_thread worker("vxworker-0", release);
  EXPECT_EQ(vx::spread_threads_named("vxworker-"), 0);
  release = true;
  sched_setaffinity(0, sizeof before, &before);
}

}  // namespace
