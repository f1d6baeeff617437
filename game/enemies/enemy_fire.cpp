/*
 * Creates enemy bullets, picks their aim points and reaches components by type name instead of by
 * header. The name-based helpers look up the type, then the component, then the field or message,
 * and any missing link gives a plain fallback result. fire_enemy_bullet() uses the same lookup to
 * hand a new bullet its target.
 */
#include "game/enemies/enemy_fire.h"

#include "engine/content/instantiate.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {
namespace {

/// The projectile component of enemy bullets; it flies the bullet to its `target`.
constexpr std::string_view bullet_mover_type = "enemy_bullet_mover";
/// A bullet template that cannot fly (no mover) is taken away after this long, so it does not pile up.
constexpr float unflown_bullet_life = 0.25f;

// Returns a pointer into the component itself, so writing through it changes the live field. The
// pointer is good only while that component exists.
template <class T>
T* field_of(const vx::game_object& object, std::string_view type_name, std::string_view field,
            vx::value_kind kind) {
  const vx::component_type* type = vx::find_component_type(type_name);
  vx::component* c = type ? object.get_component(*type) : nullptr;
  const vx::field_desc* f = c ? type->find_field(field) : nullptr;
  // A field of another kind counts as missing, which keeps the cast below from misreading its
  // storage.
  if (!f || f->value->kind != kind) return nullptr;
  return static_cast<T*>(f->access(*c));
}

}  // namespace

vx::vec3 camera_scatter_aim(vx::vec3 camera_position) {
  const float across = static_cast<float>(vx::rng().range(-2, 1));
  const float up = vx::rng().range(-1.5f, 0.5f);
  // The offset follows the world axes, not the camera's: a camera at (10, 2, 5) with -2 across and
  // 0.5 up gives (8, 2.5, 5).
  return camera_position + vx::vec3{across, up, 0};
}

vx::vec3 soldier_aim(int count, vx::vec3 camera_position, vx::vec3 player_position) {
  // Drawn even when the player is the target, so every call uses up the same random draws. Counts
  // 5 and 10 aim at the player, and so does 0.
  const vx::vec3 scatter = camera_scatter_aim(camera_position);
  return count % 5 == 0 ? player_position : scatter;
}

vx::game_object* fire_enemy_bullet(vx::runtime& world, const vx::asset_ref<vx::prefab>& bullet,
                                   const vx::transform* muzzle, vx::vec3 fallback, vx::vec3 target) {
  if (!bullet) return nullptr;
  const vx::vec3 at = muzzle ? muzzle->position() : fallback;
  const vx::vec3 way = target - at;
  // A target practically on the muzzle gives no direction to look along, so the bullet keeps the
  // identity rotation.
  const vx::quat facing = way.length() > 1e-4f ? vx::quat::look_rotation(way) : vx::quat::identity();
  vx::game_object& made = vx::instantiate(world, bullet, at, facing);
  if (auto* aim = field_of<vx::vec3>(made, bullet_mover_type, "target", vx::value_kind::vec3))
    *aim = target;
  else
    world.destroy(made, unflown_bullet_life);
  // Not null even for a bullet without a mover, which is already due for removal.
  return &made;
}

bool call_if_active(vx::game_object& object, std::string_view type_name, vx::name operation) {
  const vx::component_type* type = vx::find_component_type(type_name);
  vx::component* c = type ? object.get_component(*type) : nullptr;
  // A disabled component yields no message, so the caller gets false just as if the component were
  // absent.
  const vx::message_desc* m = c && c->is_active_and_enabled() ? c->type().find_message(operation.id()) : nullptr;
  if (!m) return false;
  m->call(*c, {}, operation.id());
  return true;
}

bool read_bool_field(const vx::game_object& object, std::string_view type_name, std::string_view field) {
  const bool* value = field_of<bool>(object, type_name, field, vx::value_kind::boolean);
  return value && *value;
}

int read_int_field(const vx::game_object& object, std::string_view type_name, std::string_view field, int otherwise) {
  const int* value = field_of<int>(object, type_name, field, vx::value_kind::integer);
  return value ? *value : otherwise;
}

}  // namespace game
