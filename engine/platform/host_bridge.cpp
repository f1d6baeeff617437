// Host activity calls with their failures contained, the answers' delivery to scene objects, and the
// desktop, silent and recording hosts.
#include "engine/platform/host_bridge.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/main_thread_queue.h"

namespace vx {
namespace {

// Returns the slot itself rather than the host, so that install can replace its contents and
// current can fill it when empty.
std::unique_ptr<host_activity>& installed_host() {
  static std::unique_ptr<host_activity> host;
  return host;
}

// `method("a", "b")`, for log lines.
std::string describe_call(std::string_view method, const std::vector<std::string>& args) {
  std::string out(method);
  out += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += '"' + args[i] + '"';
  }
  return out + ')';
}

}  // namespace

void host_activity::call(std::string_view method) { call(method, {}); }

void host_activity::call(std::string_view method, const std::vector<std::string>& args) {
  // Comes before invoke because an implementation may queue its answer for the main thread while
  // the call is still running.
  ensure_main_thread_dispatch();
  try {
    invoke(std::string(method), args);
  } catch (const std::exception& e) {
    log_warning("host call " + describe_call(method, args) + " failed: " + e.what());
  } catch (...) {
    log_warning("host call " + describe_call(method, args) + " failed with an unknown exception");
  }
}

host_activity& host_activity::current() {
  auto& host = installed_host();
  // Created on demand, which is also how installing null ends up with a fresh desktop host.
  if (!host) host = std::make_unique<desktop_host_activity>();
  return *host;
}

host_activity& host_activity::install(std::unique_ptr<host_activity> host) {
  // The previous host is destroyed here, so a reference obtained earlier from current() dangles
  // afterwards.
  installed_host() = std::move(host);
  return current();
}

// ---------------------------------------------------------------- answers

void host_callbacks::deliver(std::string_view object_name, std::string_view method, std::string_view text) {
  const std::string what = "host callback " + std::string(method) + "(\"" + std::string(text) + "\")";
  // Runtime and object are looked up at this moment, not when the answer was queued, so an answer
  // sent through post can reach an object created in the meantime.
  runtime* world = runtime::current_or_null();
  if (!world) {
    log_error(what + " for \"" + std::string(object_name) + "\" dropped: no runtime is running");
    return;
  }
  game_object* target = world->find(object_name);
  if (!target) {
    log_error(what + " dropped: no active object named \"" + std::string(object_name) + "\"");
    return;
  }
  world->send_message(*target, vx::name(method), message_arg(text));
}

void host_callbacks::post(std::string object_name, std::string method, std::string text, double delay_seconds) {
  // The strings are moved into the task because it runs after the caller has returned; deliver
  // only takes views of them.
  post_to_main_thread([object_name = std::move(object_name), method = std::move(method),
                       text = std::move(text)] { deliver(object_name, method, text); },
                      delay_seconds);
}

void host_callbacks::post_for_object(std::string object_name, std::string method, std::string text,
                                     double delay_seconds) {
  runtime* world = runtime::current_or_null();
  game_object* target = world ? world->find(object_name) : nullptr;
  // With no object to bind to, the answer falls back to lookup by name at delivery. The strings
  // have not been moved yet at this point, so they can still be handed on.
  if (!target) {
    post(std::move(object_name), std::move(method), std::move(text), delay_seconds);
    return;
  }
  post_to_main_thread(
      [handle = target->self(), object_name = std::move(object_name), method = std::move(method),
       text = std::move(text)] {
        const std::string what = "host callback " + method + "(\"" + text + "\")";
        // Has to precede the activity test, which dereferences the handle.
        if (!handle) {
          log_error(what + " dropped: \"" + object_name + "\" was unloaded before the answer arrived");
        } else if (!handle->active_in_hierarchy()) {
          log_error(what + " dropped: no active object named \"" + object_name + "\"");
        } else {
          // Sends through the object's own world, so no second lookup of the current runtime is
          // involved.
          handle->world().send_message(*handle, vx::name(method), message_arg(text));
        }
      },
      delay_seconds);
}

// ---------------------------------------------------------------- desktop

void desktop_host_activity::answer_with(std::string method, host_answer answer) {
  // Teaching the same method again replaces its earlier answer.
  answers_[std::move(method)] = std::move(answer);
}

void desktop_host_activity::invoke(const std::string& method, const std::vector<std::string>& args) {
  log_info("host call " + describe_call(method, args));
  // A taught answer takes precedence over the echo, even for a call with three texts. It is posted
  // by name, while the echo is bound to the object found now. An untaught call with another number
  // of arguments is only logged.
  if (auto it = answers_.find(method); it != answers_.end()) {
    const host_answer& a = it->second;
    host_callbacks::post(a.object_name, a.method, a.text, a.delay_seconds);
  } else if (args.size() == 3) {
    host_callbacks::post_for_object(args[0], args[1], args[2], echo_delay_);
  }
}

// ---------------------------------------------------------------- recording

std::vector<std::string> recording_host_activity::methods() const {
  std::vector<std::string> out;
  for (const call_record& c : calls_) out.push_back(c.method);
  return out;
}

void recording_host_activity::answer(std::string object_name, std::string method, std::string text) {
  host_callbacks::post_for_object(std::move(object_name), std::move(method), std::move(text));
}

void recording_host_activity::fail_calls_to(std::string method, std::string reason) {
  // An empty reason cannot be stored as a failure, because it is the signal to remove one.
  if (reason.empty())
    failures_.erase(method);
  else
    failures_[std::move(method)] = std::move(reason);
}

void recording_host_activity::invoke(const std::string& method, const std::vector<std::string>& args) {
  // Recorded before the possible throw, so a failing call still shows up in calls(). The exception
  // ends in host_activity::call, which logs it.
  calls_.push_back({method, args});
  if (auto it = failures_.find(method); it != failures_.end()) throw std::runtime_error(it->second);
}

}  // namespace vx
