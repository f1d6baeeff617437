// What every warhead carries: its explosion effect, who fired it, how much it hurts and what it hunts.
#pragma once
#include <string>
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/reflect.h"

namespace game {

/// The base of `Damage`.
class DamageBase : public vx::behaviour {
  VX_COMPONENT(DamageBase)

 public:
  /// The explosion effect.
  vx::asset_ref<vx::prefab> Effect;
  /// Who fired it.
  vx::ref<vx::game_object> Owner;
  int Damage = 20;
  std::vector<std::string> TargetTag{"Enemy"};
};

}  // namespace game
