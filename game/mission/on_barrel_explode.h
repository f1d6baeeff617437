// An explosive barrel: a shot sets it off, it leaves a blast behind, kills the soldiers close to it,
// wounds those a little further away and alerts the rest.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace game {

/// On a barrel's root object, which carries the collider the rifle hits.
class on_barrel_explode : public vx::behaviour {
  VX_COMPONENT(on_barrel_explode)

 public:
  /// Damage a soldier between the two distances takes.
  static constexpr float wound_damage = 50;

  /// The blast effect left where the barrel stood.
  vx::asset_ref<vx::prefab> explosion;
  /// Soldiers nearer than this are wounded.
  float max_explode_distance = 15;
  /// Soldiers nearer than this die.
  float min_explode_distance = 6;

  /// Blows the barrel up; a barrel that has already gone off does nothing.
  void explode_barrel();
  bool exploded() const { return exploded_; }

 private:
  /// Routine: one frame on, tells every soldier what the blast did to it, then removes the barrel.
  vx::routine hit_soldiers();

  bool exploded_ = false;
};

}  // namespace game
