// The wandering soldier's gun: one bullet each time its animator rises into a firing stand, so a soldier
// in cover shoots back from behind it.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class animator;
}

namespace game {

class enemy_damage;

/// Beside `enemy_movement1` on the soldier's root object.
class firing_stand_shooter : public vx::behaviour {
  VX_COMPONENT(firing_stand_shooter)

 public:
  vx::asset_ref<vx::prefab> bullet;
  vx::ref<vx::transform> bullet_fire_pos;
  vx::ref<vx::animator> anim;
  int bullet_count = 0;

  void start() override;
  void update() override;

 private:
  vx::ref<vx::transform> player_;
  vx::ref<vx::transform> camera_;
  vx::ref<enemy_damage> damage_;
  bool was_standing_ = false;
};

}  // namespace game
