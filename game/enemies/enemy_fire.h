// How soldiers fire: one enemy bullet created at the muzzle and given its aim point, and the two aim points
// soldiers use.
#pragma once
#include "engine/content/prefab.h"
#include "engine/math/vec.h"

namespace vx {
class runtime;
class transform;
class game_object;
class component;
}  // namespace vx

namespace game {

/// The main camera's position with the soldiers' scatter: a whole number from -2 to 1 across, a real from
/// -1.5 to 0.5 up.
vx::vec3 camera_scatter_aim(vx::vec3 camera_position);

/// The aim of a soldier's `count`th bullet: every 5th goes at the player, the others scatter round the camera.
vx::vec3 soldier_aim(int count, vx::vec3 camera_position, vx::vec3 player_position);

/// Creates `bullet` at `muzzle` (or at `fallback` when the muzzle is missing), facing and aimed at `target`.
/// Null when there is no template.
vx::game_object* fire_enemy_bullet(vx::runtime& world, const vx::asset_ref<vx::prefab>& bullet,
                                   const vx::transform* muzzle, vx::vec3 fallback, vx::vec3 target);

/// Calls the operation registered as `operation` on the component of type `type_name` on `object`, when
/// that type exists and its component is enabled on an active object; false otherwise. For partners that
/// live in other parts of the game and may be absent from a build.
bool call_if_active(vx::game_object& object, std::string_view type_name, vx::name operation);

/// The reflected bool field `field` of the component of type `type_name` on `object`; false when any of
/// them is missing.
bool read_bool_field(const vx::game_object& object, std::string_view type_name, std::string_view field);

/// The reflected int field `field` of the component of type `type_name` on `object`, or `otherwise`.
int read_int_field(const vx::game_object& object, std::string_view type_name, std::string_view field, int otherwise);

}  // namespace game
