// Hit points of a destructible prop that warheads hit: it plays a hit sound each time and leaves its
// effect behind when it breaks.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"

namespace game {

/// On a destructible prop.
class DamageManager : public vx::behaviour {
  VX_COMPONENT(DamageManager)

 public:
  /// The object named "parent", found at start: where the break effect is put.
  vx::ref<vx::game_object> parent;
  std::vector<vx::asset_ref<vx::audio_clip>> HitSound;
  /// Left where the prop broke; optional.
  vx::asset_ref<vx::prefab> Effect;
  int HP = 100;

  void start() override;
  /// Takes `damage`; a prop already broken (HP below 0) ignores it.
  void ApplyDamage(int damage);

 private:
  bool broken_ = false;
};

}  // namespace game
