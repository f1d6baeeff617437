// A stand-in helicopter or humvee for the vehicle templates until the real vehicle components exist: it
// takes its spawn id, and falls to player damage, counting itself destroyed for the win test.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

class placeholder_vehicle : public vx::behaviour {
  VX_COMPONENT(placeholder_vehicle)

 public:
  /// "heli" or "humvee": which counter of `GameManager` a kill adds to.
  std::string kind = "humvee";
  int health = 300;
  int spawn_id = -1;

  void start() override;
  void set_spawn_id(int id) { spawn_id = id; }
  void damage(int amount);
  bool destroyed() const { return destroyed_; }

 private:
  bool destroyed_ = false;
};

}  // namespace game
