// A patrol route looked up by spawn id, read without running off its end.
#pragma once

namespace vx {
class transform;
}

namespace game {

class array_class_of_trans;

/// Advances `switcher` along the route of spawn id `id` (wrapping to 0 at its end) and returns that point;
/// null, with `switcher` unchanged, when the routes, the id's entry or its points are missing.
vx::transform* next_route_point(const array_class_of_trans* routes, int id, int& switcher);

}  // namespace game
