// What a UI event (a button's click, a slider's change) calls: operations bound in content, reached
// through the engine's message tables, and C++ listeners added by code.
//
// A bound call names a target object, a component type on it, one of that type's operations and an
// argument. The reflection stores lists of plain values only, so a component keeps its calls as five
// parallel lists, one index per call, e.g. for a button:
//   "on_click_targets": ["@../hud"], "on_click_components": ["InGameGUI"],
//   "on_click_operations": ["resume_game"], "on_click_arg_kinds": ["int"], "on_click_args": ["1"]
// Argument kinds: "none", "bool", "int", "float", "string", and "value" for the event's own value (a
// slider's new value). The two argument lists may be left out together when no call takes an argument.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/message_arg.h"

namespace vx {

class component;
class content_check_context;
class game_object;

/// A view of a component's five parallel lists of bound calls.
struct bound_calls {
  std::vector<ref<game_object>>& targets;
  std::vector<std::string>& components;
  std::vector<std::string>& operations;
  std::vector<std::string>& arg_kinds;
  std::vector<std::string>& args;

  /// Appends a call (filling in "none" arguments for earlier calls that have none).
  void add(ref<game_object> target, std::string component_type, std::string operation, std::string arg_kind = "none",
           std::string arg = "") const;
  /// Calls every bound operation in order. A call that cannot be made (missing target, unknown type or
  /// operation, bad or mismatched argument) logs an error naming `owner`, the event and the call, and is
  /// skipped; lists of different lengths log an error and nothing is called. Content was checked when it
  /// loaded (check_bound_calls); what still fails here came from code or from a target that went away.
  void invoke(const component& owner, std::string_view event_name, const message_arg& event_value = {}) const;
  /// The error lines `invoke` would log now, without calling anything (content tests walk live scenes with it).
  std::vector<std::string> problems(const component& owner, std::string_view event_name,
                                    const message_arg& event_value = {}) const;
};

/// Checks, when content loads, the bound calls of `event_name` ("on_click") that a component's file gives,
/// with the same rules a call is made by; `event_sample` stands for the value the event carries (none for a
/// click, a float for a slider's change). A fault fails the load naming the list entry at fault. In a prefab
/// a call may leave its target open for the file that places it; it is then checked against the type it names.
void check_bound_calls(const content_check_context& context, std::string_view event_name,
                       const message_arg& event_sample);

/// C++ listeners of one UI event.
template <class... Args>
class ui_callbacks {
 public:
  /// Adds a listener; the id it returns removes it again.
  int add_listener(std::function<void(Args...)> listener) {
    listeners_.emplace_back(++last_id_, std::move(listener));
    return last_id_;
  }
  /// Removes the listener added under `id`; an unknown id is ignored.
  void remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void remove_all_listeners() { listeners_.clear(); }
  /// Listeners currently added.
  size_t listener_count() const { return listeners_.size(); }
  /// Calls the listeners in the order they were added; changes made meanwhile apply from the next call.
  void invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const auto& l : snapshot) l.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int last_id_ = 0;
};

}  // namespace vx
