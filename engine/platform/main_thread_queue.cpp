// The main-thread queue: one mutex-protected list of timed tasks shared by the whole process.
#include "engine/platform/main_thread_queue.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace vx {
namespace {

using steady = std::chrono::steady_clock;

struct queued_task {
  steady::time_point due;
  std::function<void()> run;
};

struct task_queue {
  std::mutex mutex;
  std::vector<queued_task> tasks;
};

// Built on the first call, which C++ makes thread-safe, so any thread may be the first to post.
task_queue& queue() {
  static task_queue q;
  return q;
}

// Takes the due tasks out under the lock so that running them may post more without deadlocking.
std::vector<queued_task> take_due_tasks() {
  task_queue& q = queue();
  std::vector<queued_task> due;
  // Read once, so every task is judged against the same instant.
  const steady::time_point now = steady::now();
  std::lock_guard lock(q.mutex);
  auto keep = q.tasks.begin();
  // Compacts in place and keeps posting order on both sides: with A and C due and B not, A and C
  // move to due, B moves to the front, and erase drops the leftover slots.
  for (auto& t : q.tasks) {
    if (t.due <= now)
      due.push_back(std::move(t));
    else
      *keep++ = std::move(t);
  }
  q.tasks.erase(keep, q.tasks.end());
  return due;
}

}  // namespace

void post_to_main_thread(std::function<void()> task, double delay_seconds) {
  if (!task) return;
  // A negative or NaN delay fails the comparison and becomes 0, making the task due at the next
  // drain.
  const auto delay = std::chrono::duration_cast<steady::duration>(
      std::chrono::duration<double>(delay_seconds > 0 ? delay_seconds : 0));
  task_queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.tasks.push_back({steady::now() + delay, std::move(task)});
}

size_t run_main_thread_tasks() {
  std::vector<queued_task> due = take_due_tasks();
  for (queued_task& t : due) {
    // The try sits inside the loop so that one failing task does not cost the others, which have
    // already left the queue.
    try {
      t.run();
    } catch (const std::exception& e) {
      log_error(std::string("main-thread task failed: ") + e.what());
    } catch (...) {
      log_error("main-thread task failed with an unknown exception");
    }
  }
  // Failed tasks are counted too.
  return due.size();
}

void clear_main_thread_tasks() {
  task_queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.tasks.clear();
}

size_t pending_main_thread_tasks() {
  task_queue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.tasks.size();
}

void ensure_main_thread_dispatch() {
  if (runtime* world = runtime::current_or_null()) world->service<platform_dispatch>();
}

}  // namespace vx
