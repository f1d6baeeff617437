/*
 * Resolves parameters, states and clips by name and derives the tables used for that. build_index
 * must run once the parameters, states and transitions are filled: find_parameter does a binary
 * search in a table sorted there, and find_clip scans the clips made there. find_state scans the
 * states themselves, so it also works while they are still being read.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace vx {

int animator_controller::find_parameter(vx::name parameter) const {
  auto it = std::lower_bound(parameter_index_.begin(), parameter_index_.end(), parameter.id(),
                             [](const std::pair<uint32_t, int>& entry, uint32_t id) { return entry.first < id; });
  return it != parameter_index_.end() && it->first == parameter.id() ? it->second : -1;
}

int animator_controller::find_state(vx::name state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

const animation_clip* animator_controller::find_clip(std::string_view clip_name) const {
  for (const animation_clip& c : clips)
    if (c.name == clip_name) return &c;
  return nullptr;
}

void animator_controller::build_index() {
  parameter_index_.clear();
  for (size_t i = 0; i < parameters.size(); ++i)
    parameter_index_.emplace_back(parameters[i].name.id(), static_cast<int>(i));
  std::sort(parameter_index_.begin(), parameter_index_.end());

  any_state_transitions.clear();
  for (animator_state& s : states) s.transitions.clear();
  for (size_t i = 0; i < transitions.size(); ++i) {
    // A source other than any_state is used as an index unchecked, so it must already be a valid
    // state.
    int from = transitions[i].from;
    (from == any_state ? any_state_transitions : states[from].transitions).push_back(static_cast<int>(i));
  }

  clips.clear();
  for (animator_state& s : states) {
    if (s.clip.empty()) s.clip = s.name.str();
    // States that share a clip name share one clip; the first of them sets its length and wrap.
    if (find_clip(s.clip)) continue;
    animation_clip& c = clips.emplace_back();
    c.name = s.clip;
    c.length = s.length;
    c.wrap = s.loop ? wrap_mode::loop : wrap_mode::once;
  }
}

}  // namespace vx
