// Routines: C++20 coroutines that a component starts and the frame loop resumes after each wait.
//   routine blink() { while (true) { toggle(); co_await seconds(0.3f); } }
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vx {

/// Game time, real time and frame number of the running runtime, for the waits below.
double routine_game_time();
double routine_real_time();
uint64_t routine_frame();

class routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  enum class wait_kind { none, frame, game_time, real_time, predicate, child };

  struct promise_type {
    wait_kind wait = wait_kind::none;
    double until = 0;
    uint64_t since_frame = 0;
    std::function<bool()> predicate;
    handle_type child;
    std::exception_ptr error;

    ~promise_type() {
      if (child) child.destroy();
    }
    routine get_return_object() { return routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  routine() = default;
  routine(routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  routine& operator=(routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  /// Runs to the first wait (used when the routine is started).
  void begin() { resume_now(); }
  /// Resumes when what it waits for has come; rethrows anything the body threw.
  void tick();

  /// `co_await other_routine()` runs the other one to completion before going on.
  struct child_awaiter {
    handle_type child;
    bool await_ready();
    void await_suspend(handle_type parent);
    void await_resume() {}
  };
  child_awaiter operator co_await() && { return child_awaiter{std::exchange(h_, {})}; }

 private:
  explicit routine(handle_type h) : h_(h) {}
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  void resume_now();
  static bool ready(promise_type& p);
  static void step(handle_type h);

  handle_type h_;
};

/// Waits until the next frame.
struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle_type h) const;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of game time (held while the time scale is 0).
struct seconds {
  float duration;
  explicit seconds(float s) : duration(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle_type h) const;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, whatever the time scale.
struct real_seconds {
  float duration;
  explicit real_seconds(float s) : duration(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle_type h) const;
  void await_resume() const noexcept {}
};

/// Waits until the predicate holds, tested once a frame. Name it before awaiting it
/// (`vx::wait_until ready(pred); co_await ready;`) when the predicate captures anything with a destructor:
/// GCC 12 destroys the temporaries of a co_await expression twice, releasing such a capture twice.
struct wait_until {
  std::function<bool()> predicate;
  explicit wait_until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(routine::handle_type h);
  void await_resume() const noexcept {}
};

}  // namespace vx
