// Where a vehicle goes: the entry, hover and stop lists the level keeps on tagged point holders, and the
// rule that turns a spawn id into one of their points.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/name.h"

namespace vx {
class runtime;
class transform;
}  // namespace vx

namespace game {

/// The points of the `class_of_trans` on the object tagged `tag`; empty when there is none.
std::vector<vx::ref<vx::transform>> vehicle_points(vx::runtime& world, vx::name tag);

/// The point spawn id `id` names among `count`, or a random one when the id is -1 or outside the list;
/// -1 when the list is empty.
int vehicle_point_index(int id, int count);

}  // namespace game
