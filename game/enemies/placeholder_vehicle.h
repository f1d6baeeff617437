// A stand-in helicopter or humvee for the vehicle templates until the real vehicle components exist: it
// takes its spawn id, goes to the stop or hover point of the level that id names (the humvee drives, the
// helicopter flies straight), and falls to player damage (a rocket's hit at once), counting itself
// destroyed for the win test and leaving its explosion and smoke behind. Rifle hits reach it but do it no
// harm, as with the real vehicles.
#pragma once
#include <string>

#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

class placeholder_vehicle : public vx::behaviour {
  VX_COMPONENT(placeholder_vehicle)

 public:
  /// "heli" or "humvee": which counter of `GameManager` a kill adds to.
  std::string kind = "humvee";
  int health = 300;
  int spawn_id = -1;
  /// Shown where the vehicle was destroyed, and removed after `explosion_life` seconds; optional.
  vx::asset_ref<vx::prefab> explosion;
  /// Left burning where the vehicle was destroyed; optional, and it must remove itself.
  vx::asset_ref<vx::prefab> smoke;
  /// Seconds of game time the explosion stays.
  float explosion_life = 3;
  /// Units per second of the helicopter's flight to its hover point.
  float flight_speed = 8;

  /// Picks the stop or hover point and sets off for it.
  void start() override;
  /// The helicopter's flight.
  void update() override;
  void set_spawn_id(int id) { spawn_id = id; }
  void damage(int amount);
  /// A rocket's hit: destroyed at once, whatever its health.
  void explode();
  /// A rifle hit: received, because the rifle sends it to whatever enemy it hits, and ignored.
  void damage_is(float) {}
  bool destroyed() const { return destroyed_; }

 private:
  /// Creates the explosion and smoke that are set at the vehicle's position.
  void leave_wreck_effects();

  bool destroyed_ = false;
  bool flying_ = false;
  vx::vec3 destination_;
};

}  // namespace game
