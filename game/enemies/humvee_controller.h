// An enemy armoured car: drives from its entry to its stop point, halts within a few metres of it, sets its
// mounted gun firing, and goes down to the station's fire (51 machine-gun bullets, or one rocket), leaving a
// burning wreck and counted once for the win test.
#pragma once
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {
class nav_mesh_agent;
}

namespace game {

/// On the armoured-car template's root, beside its navigation agent; created by the wave spawner.
class humvee_controller : public vx::behaviour {
  VX_COMPONENT(humvee_controller)

 public:
  /// Health at creation: fifty machine-gun bullets leave it at 0, the fifty-first destroys it.
  static constexpr int start_health = 100;

  /// Entry points (tag "humvee_spawn_pos") and stop points (tag "humvee_end_pos").
  std::vector<vx::ref<vx::transform>> start_pos_script;
  std::vector<vx::ref<vx::transform>> end_pos_script;
  vx::ref<vx::nav_mesh_agent> agent;
  int max_start_pos = 0;
  int max_end_pos = 0;
  /// Driving to the stop point.
  bool is_moving = false;
  vx::vec3 target_point;
  /// Frame counter of the arrival check.
  int counter = 0;
  /// How close to the stop point the car halts: 5 to 14, drawn at start-up.
  float stopping_distance = 0;
  bool is_destroyed = false;
  int total_health = start_health;
  /// Spawn id, -1 until the spawner sends one.
  int my_pos_id = -1;
  /// Editor: the mounted weapon object; optional.
  vx::ref<vx::game_object> weapon;
  /// Editor: the wreck left behind; optional.
  vx::asset_ref<vx::prefab> destroyed_car;
  /// Editor: shown where the car falls to damage; optional.
  vx::asset_ref<vx::prefab> air_strike_explosion;

  void start() override;
  void update() override;
  void set_spawn_id(int id) { my_pos_id = id; }
  void damage(int amount);
  /// A rocket's hit: destroyed at once, leaving its wreck.
  void explode();
  /// A rifle hit reaches every enemy and does an armoured car no harm.
  void damage_is(float) {}

 private:
  void halt_and_fire();
  /// Marks it destroyed, counts it, leaves the wreck and removes it; false when it already was.
  bool go_down();
};

}  // namespace game
