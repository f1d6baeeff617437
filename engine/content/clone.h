// Cloning a live object tree (a template object that lives in the scene): every component is copied
// field by field through its reflected description; references into the cloned tree are moved to the
// clones, references outside it are kept. Only reflected fields are copied, as a prefab would set them.
#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

class game_object;
class runtime;
class transform;

/// A copy of `original` and its subtree whose root stands at the world `position` and `rotation`, under
/// `parent` when given; awake and on_enable have run on every active component when it returns.
game_object& instantiate(runtime& world, const game_object& original, vec3 position, quat rotation,
                         vx::transform* parent = nullptr);
/// Same, keeping the original's pose: its world pose without a parent, its local pose under `parent`.
game_object& instantiate(runtime& world, const game_object& original, vx::transform* parent = nullptr);

}  // namespace vx
