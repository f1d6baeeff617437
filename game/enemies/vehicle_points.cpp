/*
 * Fetches a tagged holder's point list and picks an index into it; the list is returned as a copy,
 * so changing it leaves the holder's own untouched.
 */
#include "game/enemies/vehicle_points.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/mission/class_of_trans.h"

namespace game {

std::vector<vx::ref<vx::transform>> vehicle_points(vx::runtime& world, vx::name tag) {
  vx::game_object* holder = world.find_with_tag(tag);
  const class_of_trans* points = holder ? holder->get_component<class_of_trans>() : nullptr;
  return points ? points->trasn : std::vector<vx::ref<vx::transform>>{};
}

int vehicle_point_index(int id, int count) {
  if (count <= 0) return -1;
  // With count 3, ids 0 to 2 stand as given, while -1 or 3 draws at random.
  return id >= 0 && id < count ? id : vx::rng().range(0, count - 1);
}

}  // namespace game
