// The waypoint chaser: a bird or a boat that cycles through the waypoints under "heli_wandering_pos",
// turning smoothly toward each; a waypoint may alert the soldiers or lose the mission when reached.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

class bird_movement_1 : public vx::behaviour {
  VX_COMPONENT(bird_movement_1)

 public:
  static constexpr float arrival_distance = 3.3f;
  static constexpr float turn_rate = 0.9f;

  std::vector<vx::ref<vx::transform>> way_points;
  float chasing_speed = 10;
  vx::vec3 current_target;
  bool is_moving = false;
  int frame_counter = 0;
  float damping = 0.9f;
  int rand_pt = 0;
  bool can_alert_local = false;
  bool can_fail_level_local = false;

  void start() override;
  void update() override;

 private:
  void next_waypoint();
  void reached();
};

}  // namespace game
