// The patrolling soldier's attack: runs to its spawn id's attack point, then fires bursts at the player,
// crouching between them.
#pragma once
#include <string>
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class animator;
}

namespace game {

class dest_positions;

/// Carried disabled; the patrol's handover enables it.
class enemy_attacking_1 : public vx::behaviour {
  VX_COMPONENT(enemy_attacking_1)

 public:
  static constexpr float arrival_distance = 0.2f;
  static constexpr bool runs_to_attack_point = true;

  float speed = 5;
  vx::ref<vx::animator> anim_controller;
  vx::asset_ref<vx::prefab> bullet;
  vx::ref<vx::transform> bullet_fire_pos;
  vx::ref<vx::transform> cam_transform;
  int bullet_count = 0;
  vx::ref<vx::transform> target_transform;
  std::vector<std::string> states{"shooting_state", "crouch_state", "hit_state"};
  std::string current_state_name;
  bool waiting_end_state = false;
  bool wait_for_anim_start = false;
  int counter = 0;
  vx::ref<dest_positions> attacking_pos_class;
  int my_spawn_id_is = -1;
  bool is_running = false;
  int shoot_counter = 0;
  int max_shooting_allowed = 5;
  vx::ref<vx::transform> player_transform;

  void awake() override;
  void start() override;
  void update() override;

  void my_spawn_id(int id) { my_spawn_id_is = id; }
  void play_hit_2();
  void make_hit_false();
  void stop_movement() { is_running = false; }
  void start_movement() {}
  void release_position() {}
  void die_animation();
};

}  // namespace game
