// Banner views with main-thread delivery of the SDK's events, and the desktop, silent and recording SDKs.
#include "engine/platform/banner_ads.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/main_thread_queue.h"

namespace vx {

// What queued events need to reach the view's callbacks: it dies with the view, so a late event finds
// nothing. Only the main thread touches it.
struct banner_view::shared_state {
  banner_callbacks callbacks;
  // Set by dispose() and never cleared. It lives here and not in the view so that a queued event
  // can check it without touching the view.
  bool disposed = false;
};

banner_view::banner_view(std::string placement_id)
    : placement_id_(std::move(placement_id)), state_(std::make_shared<shared_state>()) {
  ensure_main_thread_dispatch();
}

// Destruction does not run do_dispose(): the derived part is already gone at this point, so an
// owner that wants it calls dispose() first. Releasing state_ makes the events still queued
// expire.
banner_view::~banner_view() = default;

void banner_view::set_callbacks(banner_callbacks callbacks) { state_->callbacks = std::move(callbacks); }

bool banner_view::disposed() const { return state_->disposed; }

// Runs one SDK hook and keeps its exceptions away from the game. The result is false only when the
// hook threw; a call after dispose returns true, so load() does not report a failure for it.
template <class F>
bool banner_view::guarded(const char* what, F&& f) {
  if (state_->disposed) {
    log_warning("banner \"" + placement_id_ + "\": " + what + " after dispose ignored");
    return true;
  }
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    log_warning("banner \"" + placement_id_ + "\": " + what + " failed: " + e.what());
  } catch (...) {
    log_warning("banner \"" + placement_id_ + "\": " + what + " failed with an unknown exception");
  }
  return false;
}

void banner_view::load() {
  // A throwing do_load() reaches the game as an on_failed event. It takes the same queue as other
  // events.
  if (!guarded("load", [this] { do_load(); })) report_failed("the ad SDK failed to start loading");
}

void banner_view::show(float vertical_position) {
  // The result is dropped because a failed show has no event of its own; the log line is the only
  // trace. hide() does the same.
  guarded("show", [&] { do_show(vertical_position); });
}

void banner_view::hide() {
  guarded("hide", [this] { do_hide(); });
}

void banner_view::dispose() {
  // A second dispose returns quietly, unlike load, show and hide, which warn once the view is
  // disposed.
  if (state_->disposed) return;
  try {
    do_dispose();
  } catch (const std::exception& e) {
    log_warning("banner \"" + placement_id_ + "\": dispose failed: " + e.what());
  } catch (...) {
    log_warning("banner \"" + placement_id_ + "\": dispose failed with an unknown exception");
  }
  // Set even when do_dispose() threw, so a later call does not try again. Events still in the
  // queue see the flag and are dropped.
  state_->disposed = true;
}

// Common path of the report functions: each passes a small function that picks its callback, and
// this one posts it to the main thread. The callbacks are read on delivery, so an event uses those
// set at that moment, not at the time of the report.
void banner_view::report(std::function<void(const banner_callbacks&)> fire, double delay_seconds) {
  post_to_main_thread(
      [weak = std::weak_ptr<shared_state>(state_), fire = std::move(fire)] {
        // The weak pointer does not keep the state alive while the event waits. Once locked, it
        // holds the state until fire returns, even if a callback destroys the view.
        std::shared_ptr<shared_state> state = weak.lock();
        if (!state || state->disposed) return;
        // A copy, so a callback that replaces the callbacks does not destroy itself while running.
        const banner_callbacks callbacks = state->callbacks;
        fire(callbacks);
      },
      delay_seconds);
}

void banner_view::report_loaded(double delay_seconds) {
  report(
      [](const banner_callbacks& c) {
        // A callback the game left unset is skipped.
        if (c.on_loaded) c.on_loaded();
      },
      delay_seconds);
}

void banner_view::report_failed(std::string error, double delay_seconds) {
  report(
      [error = std::move(error)](const banner_callbacks& c) {
        if (c.on_failed) c.on_failed(error);
      },
      delay_seconds);
}

void banner_view::report_impression(double delay_seconds) {
  report(
      [](const banner_callbacks& c) {
        if (c.on_impression) c.on_impression();
      },
      delay_seconds);
}

void banner_view::report_click(double delay_seconds) {
  report(
      [](const banner_callbacks& c) {
        if (c.on_click) c.on_click();
      },
      delay_seconds);
}

// ---------------------------------------------------------------- the SDK

namespace {

std::unique_ptr<banner_sdk>& installed_sdk() {
  static std::unique_ptr<banner_sdk> sdk;
  return sdk;
}

// Prints the shortest form that %g gives: 0.5 becomes "0.5" and 100 becomes "100", without
// trailing zeros. Six significant digits with sign and exponent fit easily in the buffer.
std::string format_position(float y) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(y));
  return buf;
}

// Accepts each call and reports nothing, so a game that waits for on_loaded or on_failed from this
// view gets neither.
class silent_banner_view : public banner_view {
 public:
  explicit silent_banner_view(std::string placement_id) : banner_view(std::move(placement_id)) {}

 protected:
  void do_load() override {}
  void do_show(float) override {}
  void do_hide() override {}
  void do_dispose() override {}
};

class desktop_banner_view : public banner_view {
 public:
  desktop_banner_view(std::string placement_id, double load_delay)
      : banner_view(std::move(placement_id)), load_delay_(load_delay) {}

 protected:
  void do_load() override {
    note("load");
    // Loading succeeds every time, load_delay_ seconds after the call.
    report_loaded(load_delay_);
  }
  void do_show(float y) override {
    note("show at " + format_position(y));
    // Each show counts as an impression, whether or not a load came before it.
    report_impression();
  }
  void do_hide() override { note("hide"); }
  void do_dispose() override { note("dispose"); }

 private:
  void note(const std::string& what) const { log_info("banner \"" + placement_id() + "\": " + what); }
  double load_delay_;
};

}  // namespace

// Does not hand back null: a null view and an exception from make_view() both end in a silent
// view, so callers can use the result without a check. The id is copied for make_view(), which
// leaves the original for the messages.
std::unique_ptr<banner_view> banner_sdk::create(std::string_view placement_id) {
  try {
    if (auto view = make_view(std::string(placement_id))) return view;
    log_warning("banner \"" + std::string(placement_id) + "\": the ad SDK made no view");
  } catch (const std::exception& e) {
    log_warning("banner \"" + std::string(placement_id) + "\": creating the view failed: " + e.what());
  } catch (...) {
    log_warning("banner \"" + std::string(placement_id) + "\": creating the view failed");
  }
  return std::make_unique<silent_banner_view>(std::string(placement_id));
}

banner_sdk& banner_sdk::current() {
  auto& sdk = installed_sdk();
  // The desktop SDK is made on first use, so nothing has to be installed before the first banner.
  if (!sdk) sdk = std::make_unique<desktop_banner_sdk>();
  return *sdk;
}

banner_sdk& banner_sdk::install(std::unique_ptr<banner_sdk> sdk) {
  // The previous SDK is destroyed here, which ends any reference taken from current(). Installing
  // null brings the desktop SDK back, because current() then creates one.
  installed_sdk() = std::move(sdk);
  return current();
}

std::unique_ptr<banner_view> desktop_banner_sdk::make_view(std::string placement_id) {
  log_info("banner \"" + placement_id + "\": created");
  return std::make_unique<desktop_banner_view>(std::move(placement_id), load_delay_);
}

std::unique_ptr<banner_view> silent_banner_sdk::make_view(std::string placement_id) {
  return std::make_unique<silent_banner_view>(std::move(placement_id));
}

// ---------------------------------------------------------------- recording

namespace {
// Declared early so the journal can hold pointers to a class that itself needs the journal.
class recording_banner_view;
}

// Shared by the recording SDK and its views, so either may outlive the other.
struct detail::banner_journal {
  std::vector<std::string> calls;
  // Pointers the journal does not own. Each view adds itself in its constructor and erases itself
  // in its destructor, so an entry lasts as long as its view.
  std::vector<recording_banner_view*> live;
};

namespace {

class recording_banner_view : public banner_view {
 public:
  recording_banner_view(std::string placement_id, std::shared_ptr<detail::banner_journal> journal)
      : banner_view(std::move(placement_id)), journal_(std::move(journal)) {
    journal_->live.push_back(this);
    note("create");
  }
  ~recording_banner_view() override { std::erase(journal_->live, this); }

  // These let the recording SDK raise events by hand. They go through the main-thread queue like
  // real ones, so a callback runs when that queue delivers it.
  void fire_loaded() { report_loaded(); }
  void fire_failed(std::string error) { report_failed(std::move(error)); }
  void fire_impression() { report_impression(); }
  void fire_click() { report_click(); }

 protected:
  void do_load() override { note("load"); }
  void do_show(float y) override { note("show", " " + format_position(y)); }
  void do_hide() override { note("hide"); }
  void do_dispose() override { note("dispose"); }

 private:
  void note(const char* op, const std::string& extra = {}) {
    // Builds lines such as "load home", or "show home 0.5" for a view with the id "home" shown at
    // 0.5. Calls made after dispose are not recorded, as guarded() stops them first.
    journal_->calls.push_back(std::string(op) + " " + placement_id() + extra);
  }
  std::shared_ptr<detail::banner_journal> journal_;
};

template <class F>
void for_live_views(detail::banner_journal& journal, std::string_view placement_id, F&& f) {
  // Loops over a copy, so a change to the live list does not disturb the iteration. Several views
  // may share one placement id and each of them gets the event; an unknown id reaches none.
  const std::vector<recording_banner_view*> views = journal.live;
  for (recording_banner_view* v : views)
    if (v->placement_id() == placement_id && !v->disposed()) f(*v);
}

}  // namespace

recording_banner_sdk::recording_banner_sdk(float screen_height)
    : journal_(std::make_shared<detail::banner_journal>()), screen_height_(screen_height) {}

recording_banner_sdk::~recording_banner_sdk() = default;

const std::vector<std::string>& recording_banner_sdk::calls() const { return journal_->calls; }

// Empties only the recorded calls. The live list has to stay, or existing views would stop
// receiving fired events.
void recording_banner_sdk::clear() { journal_->calls.clear(); }

void recording_banner_sdk::fire_loaded(std::string_view placement_id) {
  for_live_views(*journal_, placement_id, [](recording_banner_view& v) { v.fire_loaded(); });
}

void recording_banner_sdk::fire_failed(std::string_view placement_id, std::string error) {
  // The text is copied for each view, since more than one may match and each event keeps its own.
  for_live_views(*journal_, placement_id, [&](recording_banner_view& v) { v.fire_failed(error); });
}

void recording_banner_sdk::fire_impression(std::string_view placement_id) {
  for_live_views(*journal_, placement_id, [](recording_banner_view& v) { v.fire_impression(); });
}

void recording_banner_sdk::fire_click(std::string_view placement_id) {
  for_live_views(*journal_, placement_id, [](recording_banner_view& v) { v.fire_click(); });
}

std::unique_ptr<banner_view> recording_banner_sdk::make_view(std::string placement_id) {
  return std::make_unique<recording_banner_view>(std::move(placement_id), journal_);
}

}  // namespace vx
