// The wandering points soldiers walk between, each reserved for one soldier at a time.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace game {

class enemy_movement1;

/// On the object tagged "dest_wand".
class position_distributor : public vx::behaviour {
  VX_COMPONENT(position_distributor)

 public:
  std::vector<vx::ref<vx::transform>> wandering_pos;
  /// One flag per wandering point, true = reserved.
  std::vector<bool> pos_free_lock_wand;
  int counter_wand = 0;

  void start() override;
  /// Reserves a wandering point for `soldier`, which holds `held` (-1 for none), and hands it over.
  void draw_wandering_point(enemy_movement1& soldier, int held);
  /// Gives back a point a soldier held when it died.
  void release(int index);

 private:
  void size_locks();
};

}  // namespace game
