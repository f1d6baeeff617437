/*
 * Moves a car to its stop and then creates its agents one per frame. Arrival and the spawn message
 * share one path: spawn_gentle_man raises the flag, sets yes_spawn and releases the first agent,
 * and update releases the rest while yes_spawn holds. temp_var is the index of the next agent and
 * isn't reset here, so a repeated request carries on from there instead of starting over.
 */
#include "game/enemies/moving_car_script.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/enemies/soldier_steps.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"

namespace game {

void moving_car_script::describe(vx::type_builder<moving_car_script>& t) {
  t.field<&moving_car_script::speed>("speed")
      .field<&moving_car_script::gentle_man_agents>("gentle_man_agents")
      .field<&moving_car_script::pos_to_gen_gentle_man>("pos_to_gen_gentle_man")
      .field<&moving_car_script::target_transform>("target_transform")
      .field<&moving_car_script::stop_for_seconds>("stop_for_seconds")
      .field<&moving_car_script::spwan_gentle_man_agent_info>("spwan_gentle_man_agent_info")
      .message<&moving_car_script::spawn_gentle_man>(msg::spawn_gentle_man.str());
}

// The first agent is out before the sender goes on: the win test that follows the request sees him.
void moving_car_script::spawn_gentle_man() {
  InGameGUI::agent_arrive_or_not = true;
  yes_spawn = true;
  release_one();
}

int moving_car_script::agents_to_release() const {
  // With 3 agents asked for, 2 prefabs and 4 points, 2 are released; the bound keeps release_one
  // inside both lists.
  const int listed = static_cast<int>(std::min(gentle_man_agents.size(), pos_to_gen_gentle_man.size()));
  return std::min(spwan_gentle_man_agent_info, listed);
}

void moving_car_script::update() {
  if (!stop_for_seconds) {
    if (vx::transform* stop = target_transform.get()) {
      walk_straight(transform(), stop->position(), speed * world().delta_time());
      if (fifth_frame(counter) && (transform().position() - stop->position()).length() <= arrival_distance) {
        stop_for_seconds = true;
        spawn_gentle_man();
        // spawn_gentle_man has already released an agent; falling through would release a second
        // in the same frame.
        return;
      }
    }
  }
  if (yes_spawn) release_one();
}

void moving_car_script::release_one() {
  if (temp_var >= agents_to_release()) {
    yes_spawn = false;
    return;
  }
  // Advances before the prefab check, so an empty entry uses up its turn instead of blocking the
  // agents behind it.
  const auto i = static_cast<size_t>(temp_var++);
  if (!gentle_man_agents[i]) return;
  const vx::transform* at = pos_to_gen_gentle_man[i].get();
  // An empty point falls back to the car's own position and rotation.
  const vx::vec3 where = at ? at->position() : transform().position();
  const vx::quat facing = at ? at->rotation() : transform().rotation();
  vx::game_object& agent = vx::instantiate(world(), gentle_man_agents[i], where, facing);
  world().send_message(agent, msg::my_spawn_is_gentleman_is, static_cast<int>(i), vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(moving_car_script)

}  // namespace game
