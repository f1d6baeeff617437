/*
 * Exposes a level's settings by name and acts on two occasions: on waking it moves the player to
 * the level's start, and on a message it marks the agent as arrived. Other components read the
 * settings; enemy_spawner takes its soldier positions from here.
 */
#include "game/mission/array_start_pos.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"

namespace game {

void array_start_pos::describe(vx::type_builder<array_start_pos>& t) {
  t.field<&array_start_pos::is_prisonor_level>("is_prisonor_level")
      .field<&array_start_pos::is_simple_level>("is_simple_level")
      .field<&array_start_pos::multiple_agent>("multiple_agent")
      .field<&array_start_pos::array_enemy_pos>("array_enemy_pos")
      .field<&array_start_pos::level_elements>("level_elements")
      .field<&array_start_pos::player_start_pos>("player_start_pos")
      .field<&array_start_pos::rot_x_limits>("rot_x_limits")
      .field<&array_start_pos::rot_y_limits>("rot_y_limits")
      .field<&array_start_pos::should_not_fog>("should_not_fog")
      .field<&array_start_pos::total_time>("total_time")
      .field<&array_start_pos::is_escape_mission>("is_escape_mission")
      .field<&array_start_pos::mission_text>("mission_text")
      .message<&array_start_pos::spawn_gentle_man>(msg::spawn_gentle_man.str());
}

void array_start_pos::awake() {
  // A level without a start point leaves the player where the scene put it, without a report; a
  // start point without a player is reported below.
  if (!player_start_pos) return;
  vx::game_object* player = world().find_with_tag(tags::Player);
  if (!player) {
    vx::report_misuse(
        "array_start_pos on \"" + object().name() + "\": no object tagged \"Player\" to place at player_start_pos",
        "load the level into a scene with the player rig");
    return;
  }
  // Only the position is taken over, not the rotation of the start point.
  player->transform().set_position(player_start_pos->position());
}

// The flag is static, so no HUD object has to be found, and a repeated message changes nothing.
void array_start_pos::spawn_gentle_man() { InGameGUI::agent_arrive_or_not = true; }

VX_REGISTER_COMPONENT(array_start_pos)

}  // namespace game
