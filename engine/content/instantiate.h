// Instantiation of prefabs: building a new object tree from a loaded prefab, with references inside it
// pointing at the new objects, awake and on_enable already run on every active component. (Cloning a live
// object comes with it from clone.h, so one include gives game code every form of instantiate.)
#pragma once
#include "engine/content/clone.h"
#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

class game_object;
class runtime;
class transform;

/// A new instance of `original` whose root stands at the world `position` and `rotation` (replacing the
/// prefab root's own), under `parent` when given.
game_object& instantiate(runtime& world, const prefab& original, vec3 position, quat rotation,
                         vx::transform* parent = nullptr);
/// A new instance keeping the prefab root's own pose, local to `parent` when given.
game_object& instantiate(runtime& world, const prefab& original, vx::transform* parent = nullptr);

/// Same, from a prefab field; an empty field is a missing_reference.
game_object& instantiate(runtime& world, const asset_ref<prefab>& original, vec3 position, quat rotation,
                         vx::transform* parent = nullptr);
game_object& instantiate(runtime& world, const asset_ref<prefab>& original, vx::transform* parent = nullptr);

}  // namespace vx
