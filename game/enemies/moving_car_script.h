// The convoy car: drives straight to its stop, raises the agents-arrived flag there and lets its agents
// out, one a frame. On a level root it drives nowhere (it starts parked) and lets the runner out when
// the mission state asks for him.
#pragma once
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace game {

class moving_car_script : public vx::behaviour {
  VX_COMPONENT(moving_car_script)

 public:
  static constexpr float arrival_distance = 0.2f;

  float speed = 10;
  /// The agents to let out, in order.
  std::vector<vx::asset_ref<vx::prefab>> gentle_man_agents;
  /// Where each agent is created.
  std::vector<vx::ref<vx::transform>> pos_to_gen_gentle_man;
  vx::ref<vx::transform> target_transform;
  int counter = 0;
  bool stop_for_seconds = false;
  bool yes_spawn = false;
  int spwan_gentle_man_agent_info = 0;
  int temp_var = 0;

  void update() override;
  /// Raises the agents-arrived flag and lets the agents out now, wherever the car is.
  void spawn_gentle_man();

 private:
  /// Agents to let out: the count asked for, bounded by both lists.
  int agents_to_release() const;
  void release_one();
};

}  // namespace game
