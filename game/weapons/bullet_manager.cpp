/*
 * Answers the last-soldier question with a fresh tag search on each call, so there is no stored
 * count to keep in step; messages can replace the tag and the damage.
 */
#include "game/weapons/bullet_manager.h"

#include "engine/core/runtime.h"

namespace game {

void bullet_manager::describe(vx::type_builder<bullet_manager>& t) {
  t.field<&bullet_manager::bullet_damage_capacity>("bullet_damage_capacity")
      .field<&bullet_manager::is_sound_on>("is_sound_on")
      .field<&bullet_manager::enemy_tag>("enemy_tag")
      .message<&bullet_manager::set_enemy_tag>(msg::set_enemy_tag.str())
      .message<&bullet_manager::set_bullet_damage_capacity>(msg::set_bullet_damage_capacity.str());
}

bool bullet_manager::should_golden_bullet(vx::ref<vx::game_object> /*hit*/) const {
  // Two tagged objects, or none, give false, so ask while the target still carries the tag.
  return world().find_all_with_tag(vx::name(enemy_tag)).size() == 1;
}

void bullet_manager::set_enemy_tag(const std::string& tag) {
  if (!tag.empty()) enemy_tag = tag;
}

void bullet_manager::set_bullet_damage_capacity(float damage) { bullet_damage_capacity = damage; }

VX_REGISTER_COMPONENT(bullet_manager)

}  // namespace game
