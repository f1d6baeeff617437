// A vehicle's mounted gun: holds fire until told to shoot or until the player comes into range, then
// fires bullets at the player's position (and, when it has them, rockets, switching between the two at
// random) for as long as the vehicle lasts.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

class InGameGUI;

/// On a vehicle's weapon object; "start_firing" comes from the vehicle.
class enemy_weapon_controller : public vx::behaviour {
  VX_COMPONENT(enemy_weapon_controller)

 public:
  /// Bullets of a rocket weapon between two draws of its mode.
  static constexpr int bullets_per_draw = 50;

  /// The player (tag "Player").
  vx::ref<vx::transform> player;
  /// The player's position at start: aiming and facing use this snapshot.
  vx::vec3 player_pos;
  /// Frame counter of the range check.
  int counter = 0;
  /// The weapon is firing.
  bool can_fire = false;
  /// Game time of the last shot.
  float next_fire_time = 0;
  /// Seconds between bullets (rocket weapons only).
  float simple_fire_rate = 0;
  /// Seconds between rockets.
  float rocket_fire_rate = 3;
  /// Rocket mode is on.
  bool fire_rocket_on = false;
  /// Shots since the last mode draw.
  int number_of_fire = 0;
  /// The HUD (tag "ingamegui").
  vx::ref<InGameGUI> gui_script;
  /// Bullets fired by a rocket weapon.
  int bullet_counter = 0;
  /// Seconds between shots in the current mode.
  float fire_rate = 0.04f;
  /// Range within which the weapon opens fire by itself; 0 = only on command.
  float min_distance = 0;
  /// Editor: the bullet.
  vx::asset_ref<vx::prefab> bullet;
  /// Editor: the muzzle.
  vx::ref<vx::transform> bullet_pos;
  /// Editor: the weapon also fires rockets.
  bool has_rocket = false;
  /// Editor: the rocket.
  vx::asset_ref<vx::prefab> rocket;

  void start() override;
  void update() override;
  /// From the vehicle: open fire.
  void start_firing();

 private:
  void shoot();
  /// Creates one projectile at the muzzle aimed by the player-offset rule.
  void fire(const vx::asset_ref<vx::prefab>& projectile);
  /// After `limit` shots, draws the mode again.
  void redraw_mode(int limit);
  void set_mode(bool rockets);
};

}  // namespace game
