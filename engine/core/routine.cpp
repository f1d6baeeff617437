/*
 * Drives chains of coroutines by polling. Each awaiter's await_suspend writes into the promise
 * what the body waits for, and tick() later tests that record through ready() and resumes the body
 * once it holds. While a body awaits another routine, its promise owns the child's handle, and
 * step() goes down to the child first.
 */
#include "engine/core/routine.h"

namespace vx {

void routine::resume_now() {
  if (!h_ || h_.done()) return;
  h_.promise().wait = wait_kind::none;
  h_.resume();
  // Exchanging the error for null empties the promise, so one failure is thrown to the caller
  // once.
  if (auto e = std::exchange(h_.promise().error, nullptr)) std::rethrow_exception(e);
}

// Timed waits also need a newer frame: seconds(0) set in frame 7 passes the time test at once but
// resumes in frame 8 at the earliest.
bool routine::ready(promise_type& p) {
  switch (p.wait) {
    case wait_kind::none: return true;
    case wait_kind::frame: return routine_frame() > p.since_frame;
    case wait_kind::game_time: return routine_frame() > p.since_frame && routine_game_time() >= p.until;
    case wait_kind::real_time: return routine_frame() > p.since_frame && routine_real_time() >= p.until;
    case wait_kind::predicate: return p.predicate();
    case wait_kind::child: return false;
  }
  return false;
}

// Advances one coroutine of a chain: children first, the parent once its child has finished.
void routine::step(handle_type h) {
  promise_type& p = h.promise();
  if (p.wait == wait_kind::child) {
    step(p.child);
    if (!p.child.done()) return;
    auto child_error = std::exchange(p.child.promise().error, nullptr);
    p.child.destroy();
    p.child = {};
    if (child_error) std::rethrow_exception(child_error);
  } else if (!ready(p)) {
    return;
  }
  p.wait = wait_kind::none;
  // Frees whatever the predicate captured before the body goes on.
  p.predicate = nullptr;
  h.resume();
  if (auto e = std::exchange(p.error, nullptr)) std::rethrow_exception(e);
}

void routine::tick() {
  if (h_ && !h_.done()) step(h_);
}

bool routine::child_awaiter::await_ready() {
  if (!child) return true;
  // The child runs to its first wait right here, so a child that never waits finishes without
  // suspending the parent.
  child.resume();
  if (child.done()) {
    auto e = std::exchange(child.promise().error, nullptr);
    child.destroy();
    child = {};
    if (e) std::rethrow_exception(e);
    return true;
  }
  return false;
}

void routine::child_awaiter::await_suspend(handle_type parent) {
  parent.promise().wait = wait_kind::child;
  // Ownership moves from the awaiter to the promise, whose destructor destroys a child left
  // unfinished.
  parent.promise().child = std::exchange(child, {});
}

void next_frame::await_suspend(routine::handle_type h) const {
  h.promise().wait = routine::wait_kind::frame;
  h.promise().since_frame = routine_frame();
}

void seconds::await_suspend(routine::handle_type h) const {
  h.promise().wait = routine::wait_kind::game_time;
  h.promise().until = routine_game_time() + duration;
  h.promise().since_frame = routine_frame();
}

void real_seconds::await_suspend(routine::handle_type h) const {
  h.promise().wait = routine::wait_kind::real_time;
  h.promise().until = routine_real_time() + duration;
  h.promise().since_frame = routine_frame();
}

void wait_until::await_suspend(routine::handle_type h) {
  h.promise().wait = routine::wait_kind::predicate;
  h.promise().predicate = std::move(predicate);
}

}  // namespace vx
