// The standing soldier: faces the player where it was placed and, when alarmed, hands over to its attack
// in place.
#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class animator;
}

namespace game {

class position_distributor;
class array_class_of_trans;

class enemy_movement_static : public vx::behaviour {
  VX_COMPONENT(enemy_movement_static)

 public:
  static constexpr float arrival_distance = 0.2f;

  float speed = 15;
  vx::ref<vx::animator> anim_controller;
  vx::ref<position_distributor> normal_pos_distributor;
  vx::ref<vx::transform> target_transform;
  bool is_normal_moving = false;
  vx::ref<array_class_of_trans> wandering_class_trans;
  std::vector<std::string> states{"idle_state", "hit_state", "first_reaction_state", "hit_state_2"};
  std::string current_state_name;
  bool waiting_end_state = false;
  bool wait_for_anim_start = false;
  bool is_chukanna = false;
  bool is_hitted = false;
  int switcher = -1;
  int counter = 0;
  bool golden_bullet_start = false;
  int my_spawn_id_is = -1;

  void start() override;
  void update() override;

  void start_action();
  /// Nothing sends it hits; kept for clip events of the template.
  void hit_play_2();
  void my_spawn_id(int id) { my_spawn_id_is = id; }
  void request_for_next_pos();
  void start_movement() { is_normal_moving = true; }
  void stop_movement();
  void move_to_next_pos();

 private:
  void state_ended(vx::name state);
};

}  // namespace game
