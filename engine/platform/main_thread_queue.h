// Work handed to the main thread from any thread (host callbacks, SDK events), run at the next frame.
#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/runtime.h"

namespace vx {

/// Queues `task` to run on the main thread at the first frame at least `delay_seconds` of real time from
/// now. Safe to call from any thread.
void post_to_main_thread(std::function<void()> task, double delay_seconds = 0);

/// Runs the queued tasks that are due, in the order they were posted; main thread only. A task that
/// throws is logged and the rest still run. Tasks posted meanwhile wait for the next call.
size_t run_main_thread_tasks();

/// Drops every queued task (tests start from an empty queue).
void clear_main_thread_tasks();

/// Number of tasks still queued, due or not.
size_t pending_main_thread_tasks();

/// Makes sure the current runtime, if any, drains the queue every frame. Main thread only.
void ensure_main_thread_dispatch();

/// The runtime service that drains the queue in its frame update.
class platform_dispatch : public runtime_system {
 public:
  explicit platform_dispatch(runtime&) {}
  void frame_update() override { run_main_thread_tasks(); }
};

}  // namespace vx
