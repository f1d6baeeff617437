// A fly-in for ambient helicopters: flies straight to the first wandering waypoint of the level, then hands
// the flight over to the object's waypoint chaser.
#pragma once
#include <vector>

#include "engine/core/reflect.h"

namespace game {

/// On an ambient flier that also carries a waypoint chaser (disabled until the fly-in ends).
class heli_movement : public vx::behaviour {
  VX_COMPONENT(heli_movement)

 public:
  /// Within this distance of the target the fly-in is over.
  static constexpr float arrival_distance = 0.2f;

  /// Units per second.
  float speed = 3.5f;
  vx::ref<vx::transform> target_transform;
  int counter = 0;
  bool reached = false;
  /// The object tagged "heli_wandering_pos" followed by all its descendants.
  std::vector<vx::ref<vx::transform>> way_points;

  void start() override;
  void update() override;

 private:
  /// Enables the chaser that takes over from here, found by its type's name so the two stay apart.
  void hand_over();
};

}  // namespace game
