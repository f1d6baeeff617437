// The game-wide answer to "would this shot kill the last soldier?", plus the golden bullet's damage and
// sound switches.
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "game/profile/Singleton.h"
#include "game/profile/vocabulary.h"

namespace game {

/// Found in the scene or created on first use (`bullet_manager::mInstance()`).
class bullet_manager : public Singleton<bullet_manager> {
  VX_COMPONENT(bullet_manager)

 public:
  /// Damage of the plain alternative golden bullet body.
  float bullet_damage_capacity = 100;
  /// The golden bullet plays its sounds.
  bool is_sound_on = true;
  /// The tag of the living soldiers counted.
  std::string enemy_tag = tags::enemy_soldier.str();

  /// True exactly when one active object carries `enemy_tag`; the object hit is not consulted.
  bool should_golden_bullet(vx::ref<vx::game_object> hit) const;
  /// Replaces `enemy_tag` unless `tag` is empty.
  void set_enemy_tag(const std::string& tag);
  /// Stores the damage of the alternative golden bullet body.
  void set_bullet_damage_capacity(float damage);
};

}  // namespace game
