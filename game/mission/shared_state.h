// Every static field the game's components share across objects and scenes, in one list, so a new run
// (a test, a console script, the app at start-up) can put them back to how a fresh process finds them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

/// One shared static: its owner-qualified name ("GameManager.level_no") and where it lives.
struct shared_static {
  std::string_view name;
  std::variant<int*, bool*, float*, std::string*> value;
  /// What a fresh process holds.
  std::variant<int, bool, float, std::string> initial;
};

/// Calls `visit` for every shared static of the game, in a fixed order.
void for_each_shared_static(const std::function<void(const shared_static&)>& visit);

/// Puts every shared static back to its fresh-process value. The game itself never needs this (its
/// components reset what they own when a mission starts); runs that share one process do.
void reset_shared_state();

}  // namespace game
