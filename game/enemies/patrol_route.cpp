/*
 * Steps an index along one of several routes, checking each lookup before the index is changed.
 */
#include "game/enemies/patrol_route.h"

#include "game/mission/array_class_of_trans.h"
#include "game/mission/class_of_trans.h"

namespace game {

vx::transform* next_route_point(const array_class_of_trans* routes, int id, int& switcher) {
  if (!routes || id < 0 || id >= static_cast<int>(routes->class_of_trans_array.size())) return nullptr;
  const class_of_trans* route = routes->class_of_trans_array[static_cast<size_t>(id)].get();
  if (!route || route->trasn.empty()) return nullptr;
  // On a route of 3 points, 0 leads to 1 and 2 wraps to 0; a switcher of -1 starts at point 0.
  const int next = switcher + 1 >= static_cast<int>(route->trasn.size()) ? 0 : switcher + 1;
  vx::transform* point = route->trasn[static_cast<size_t>(next)].get();
  if (!point) return nullptr;
  switcher = next;
  return point;
}

}  // namespace game
