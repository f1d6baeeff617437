// The firing points soldiers take cover at, each reserved for one soldier at a time, and the attack point
// of every spawn id.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace game {

class class_of_trans;
class enemy_movement1;

/// On the object tagged "dest_pos".
class dest_positions : public vx::behaviour {
  VX_COMPONENT(dest_positions)

 public:
  /// Attack points by spawn id; entry 0 of each list is the point.
  std::vector<vx::ref<class_of_trans>> array_class_of_trans;
  std::vector<vx::ref<vx::transform>> dest_pos;
  /// One flag per firing point, true = reserved.
  std::vector<bool> pos_free_lock_fired;
  int counter_fired = 0;

  void start() override;
  /// Reserves a firing point for `soldier`, which holds `held` (-1 for none), and hands it over.
  void draw_firing_point(enemy_movement1& soldier, int held);
  /// Gives back a point a soldier held when it died.
  void release(int index);
  /// The attack point of spawn id `id`, or null when the id has none.
  vx::transform* attack_point(int id) const;
};

}  // namespace game
