// Conversions between the engine's maths types and Bullet's. Both use the same quaternion convention
// (Hamilton product, v' = q v q*), so values map component for component.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx::physics_detail {

inline btVector3 to_bt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 to_vx(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat to_vx(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform to_bt(vec3 position, quat rotation) { return btTransform(to_bt(rotation), to_bt(position)); }

}  // namespace vx::physics_detail
