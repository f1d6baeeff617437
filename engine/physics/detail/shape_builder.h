// Builds the Bullet shape for a collider's description at its object's scale.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "engine/physics/collider.h"

namespace vx::physics_detail {

/// The Bullet shape for `shape` scaled by `scale`; bad values (negative sizes, an unknown capsule axis)
/// are logged against `owner_name` and replaced by usable ones.
std::unique_ptr<btCollisionShape> build_bullet_shape(const collider_shape& shape, vec3 scale,
                                                     const std::string& owner_name);

}  // namespace vx::physics_detail
