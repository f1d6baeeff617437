// The agent: a person who walks from where the car left him to his meeting place, talks, and walks off
// along the route stops; when alarmed he runs straight to the last stop. The high-value target who gets
// there loses the mission.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class animator;
}

namespace game {

class GameManager;
class enemy_damage;

/// On the agent's root object, beside `enemy_damage`; its `identity_shower` sits below.
class gentle_man_walk_run : public vx::behaviour {
  VX_COMPONENT(gentle_man_walk_run)

 public:
  static constexpr float arrival_distance = 0.2f;
  /// Normalised time of "last_talk" after which the agent walks on.
  static constexpr float talk_done_at = 0.9f;
  static constexpr float alarmed_speed = 2;

  int points_to_go = 2;
  bool is_escape_mission = false;
  float speed = 2;
  int counter = 0;
  vx::ref<vx::transform> dest_pos;
  bool walk_or_run = false;
  vx::ref<GameManager> game_manager_script;
  bool local_flag_for_alarm = false;
  vx::ref<enemy_damage> enemy_damage_script;
  vx::ref<vx::animator> anim_controller;
  int local_temp = 0;
  bool once = false;
  int my_spawn_id_is = 0;

  void start() override;
  void update() override;

  void my_spawn_is_gentleman_is(int id) { my_spawn_id_is = id; }
  /// The alarm: run to the last route stop.
  void start_action();

 private:
  /// Entry `index` of the point container tagged `list`, or null when there is none.
  vx::transform* route_point(vx::name list, int index) const;
  void go_to(vx::transform* destination);
  void arrived();
  void set_bool(vx::name parameter, bool value) const;
};

}  // namespace game
