/*
 * Answers questions about a person or the current level by reading components, changing nothing.
 * The level queries share level_of, which finds the level through the object tagged env.
 */
#include "game/enemies/agent_queries.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/enemies/gentle_man_walk_run.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/identity_shower.h"

namespace game {
namespace {

const array_start_pos* level_of(vx::runtime& world) {
  vx::game_object* env = world.find_with_tag(tags::env);
  return env ? env->get_component<array_start_pos>() : nullptr;
}

}  // namespace

agent_view agent_seen(const vx::game_object& person) {
  agent_view v;
  const auto* walker = person.get_component<gentle_man_walk_run>();
  if (!walker) return v;
  v.is_agent = true;
  v.runner = walker->is_escape_mission;
  // Without an identity_shower below the person, the identity fields keep their defaults while
  // is_agent and runner still hold.
  if (const auto* id = person.get_component_in_children<identity_shower>()) {
    // Counts as identifying only until the identification is finished.
    v.identifying = id->identifying && !id->identified_or_not();
    v.marked_high = id->bool_for_high;
    v.marked_low = id->bool_for_low;
  }
  return v;
}

bool hits_forbidden_yet(vx::runtime& world) {
  const array_start_pos* level = level_of(world);
  if (!level || level->is_simple_level || level->is_escape_mission) return false;
  // This flag is static, so it is not tied to the world passed in; only the level checks above
  // are.
  return !InGameGUI::agent_arrive_or_not;
}

bool level_won_by_the_target(vx::runtime& world) {
  const array_start_pos* level = level_of(world);
  return level && level->multiple_agent;
}

}  // namespace game
