/*
 * Builds live objects from a prefab's ready template tree through build_tree and returns the first
 * object built, which is the root. The overloads taking a prefab field check it and forward to
 * those taking a prefab.
 */
#include "engine/content/instantiate.h"

#include "engine/content/detail/tree_builder.h"
#include "engine/core/handle.h"

namespace vx {
namespace {

// Runs before any building starts, so an empty field throws without adding anything to the world.
const prefab& checked(const asset_ref<prefab>& p) {
  if (!p) throw missing_reference("instantiate: the prefab field is empty");
  return *p;
}

}  // namespace

game_object& instantiate(runtime& world, const prefab& original, vec3 position, quat rotation, vx::transform* parent) {
  // The `true` makes the given position and rotation count in place of the root's own.
  content_detail::build_target where{parent, true, position, rotation};
  return *content_detail::build_tree(world, original.tree(), where).front();
}

game_object& instantiate(runtime& world, const prefab& original, vx::transform* parent) {
  // Leaving the other members at their defaults keeps the pose stored in the prefab.
  content_detail::build_target where{parent};
  return *content_detail::build_tree(world, original.tree(), where).front();
}

game_object& instantiate(runtime& world, const asset_ref<prefab>& original, vec3 position, quat rotation,
                         vx::transform* parent) {
  return instantiate(world, checked(original), position, rotation, parent);
}

game_object& instantiate(runtime& world, const asset_ref<prefab>& original, vx::transform* parent) {
  return instantiate(world, checked(original), parent);
}

}  // namespace vx
