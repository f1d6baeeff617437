// A stand-in soldier for the enemy templates until the real soldier components exist: it takes the
// spawner's messages, dies from rifle damage like a soldier does (retagged, counted, removed later) and
// drives the figure's animator so it looks alive: idle, aiming once alerted, flinching on hits, falling
// on death. It lets missions be played and won end to end.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"

namespace vx {
class animator;
}

namespace game {

class placeholder_soldier : public vx::behaviour {
  VX_COMPONENT(placeholder_soldier)

 public:
  /// Hit points; rifle hits send 100.
  float health = 100;
  /// Seconds a body stays in the scene after death.
  float remove_after = 3;
  /// Hit effect created at the chest on every hit; none when empty.
  vx::asset_ref<vx::prefab> blood;
  /// Effect created where the soldier stands when an air strike or a barrel kills it; none when empty.
  vx::asset_ref<vx::prefab> blast;
  /// The index of the start position it was created at (-1 until told).
  int spawn_id = -1;
  bool alerted = false;

  void my_spawn_id(int id) { spawn_id = id; }
  /// Alerted: the figure raises its weapon.
  void start_shooting();
  void damage_is(float amount);
  /// Killed from the air or by a barrel: certain death, with a blast where the soldier stood.
  void die_with_air_strike();
  void die_with_barrel_explosion();
  /// Ends the flinch a hit started.
  void make_hit_false();
  bool dead() const { return dead_; }

 private:
  /// The animator of the soldier's root object, or null.
  vx::animator* figure_animator() const;
  void show_blood();
  void die_in_blast();

  bool dead_ = false;
};

}  // namespace game
