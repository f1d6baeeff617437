// The air-strike jet: it sweeps low over the player's position and every soldier on the field dies
// under it, one after another, the hostile vehicles last.
#pragma once
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"

namespace game {

/// On the jet template that `store_item_controller` creates.
class air_strike_movement : public vx::behaviour {
  VX_COMPONENT(air_strike_movement)

 public:
  /// Flight speed in units per game second.
  static constexpr float speed = 120;
  /// Seconds from creation until the jet starts flying.
  static constexpr float run_delay = 1.5f;
  /// Seconds from creation until the jet removes itself.
  static constexpr float lifetime = 8;
  /// Game seconds between one soldier's death and the next.
  static constexpr float kill_interval = 0.1f;

  /// The transform of the object tagged "Player".
  vx::ref<vx::transform> player_trans;
  vx::vec3 start_pos;
  vx::vec3 final_pos;
  bool can_move = false;
  /// The destruction routine has been started.
  bool call_destruction = false;

  /// Counts the jet's time in the scene from its creation.
  void awake() override;
  /// Lays out the flight over the player and asks for the radio call.
  void start() override;
  /// Flies toward `final_pos` and starts the killing on the first flying frame.
  void update() override;
  /// Delayed call: the jet starts flying.
  void make_runable();
  /// Routine: the soldiers of this moment die `kill_interval` apart, then the hostile objects at once.
  vx::routine destroy_enemies();
};

}  // namespace game
