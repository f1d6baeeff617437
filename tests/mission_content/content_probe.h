// Small lookups the content tests share: objects by path with a failure that names the path, the points
// of a container, and the sight and walk lines the mission's movers and the player rely on.
#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/name.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_world.h"

namespace mission_content {

/// Height of the player's camera above the feet, as in scene "1".
inline constexpr float eye_height = 1.6f;
/// Heights on a standing soldier the player must be able to see.
inline constexpr float chest_height = 1.3f;
inline constexpr float head_height = 1.62f;

/// The object at `path` below `root`; throws std::runtime_error naming the path when there is none.
vx::game_object& object_at(vx::game_object& root, std::string_view path);
/// World positions of the children of the object at `path` below `root`, in order.
std::vector<vx::vec3> child_positions(vx::game_object& root, std::string_view path);
/// Names of the children of the object at `path` below `root`, in order.
std::vector<std::string> child_names(vx::game_object& root, std::string_view path);

/// Nothing solid lies on the straight line between the two points.
bool clear_sight(const vx::physics_world& physics, vx::vec3 from, vx::vec3 to);
/// A body of a soldier's width walks straight from a to b (both on the ground) without touching anything.
bool clear_walk(const vx::physics_world& physics, vx::vec3 a, vx::vec3 b);
/// Distance on the ground plan.
float flat_distance(vx::vec3 a, vx::vec3 b);
/// Yaw in degrees from one point to another (0 along +z, positive toward +x) and pitch (negative down).
float bearing(vx::vec3 from, vx::vec3 to);
float elevation(vx::vec3 from, vx::vec3 to);
/// A short label for messages: "(x, y, z)".
std::string show(vx::vec3 p);

}  // namespace mission_content

namespace vx {
/// Readable failure messages for the engine's value types.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << mission_content::show(v); }
inline void PrintTo(const name& n, std::ostream* os) { *os << '"' << n.str() << '"'; }
}  // namespace vx
