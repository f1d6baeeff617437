// The draw of a reserved point shared by the wandering and the firing points: a uniform pick among the free
// points other than the one held, reserved at once, the held one given back.
#pragma once
#include <vector>

namespace game {

/// Draws from `locks` (true = reserved) for a soldier holding `held` (-1 for none). Returns the drawn index,
/// now reserved, with `held` freed; when no other point is free it keeps `held` reserved and returns it
/// (-1 when nothing was held). Never loops: one pick among the free points.
int draw_free_point(std::vector<bool>& locks, int held);

}  // namespace game
