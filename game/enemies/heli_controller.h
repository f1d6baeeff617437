// An enemy helicopter: flies in to its hover point, turns to face the player, sets its mounted gun firing,
// and goes down to the station's fire (13 machine-gun bullets, or one rocket), counted once for the win test.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// On the helicopter template's root; created by the wave spawner at an entry point.
class heli_controller : public vx::behaviour {
  VX_COMPONENT(heli_controller)

 public:
  /// Health set at start-up: twelve machine-gun bullets leave it at 0, the thirteenth brings it down.
  static constexpr int start_health = 24;
  /// Within this distance of its hover point the helicopter stops flying.
  static constexpr float arrival_distance = 20;
  /// Per-frame turning factors toward the hover point and toward the player.
  static constexpr float fly_turn = 0.03f;
  static constexpr float face_turn = 0.06f;
  /// How closely it must face the player before it opens fire (dot product of the directions).
  static constexpr float facing_dot = 0.95f;

  /// The player (tag "Player").
  vx::ref<vx::transform> player;
  /// Flying to the hover point.
  bool flying = false;
  /// Frames flown; never reset.
  int counter = 0;
  /// Turning toward the player after arrival.
  bool need_rotation = false;
  bool is_destroyed = false;
  int total_health = start_health;
  /// Spawn id, -1 until the spawner sends one.
  int my_pos_id = -1;
  /// The hover point.
  vx::ref<vx::transform> temp_target;
  /// Editor: the mounted weapon object; optional.
  vx::ref<vx::game_object> weapon;
  /// Editor: shown where the helicopter falls to damage; optional.
  vx::asset_ref<vx::prefab> air_strike_explosion;
  /// Editor: units per second along its own forward axis.
  float flight_speed = 8;

  void start() override;
  void update() override;
  void my_spawn_id(int id) { my_pos_id = id; }
  void damage(int amount);
  /// A rocket's hit: destroyed at once, leaving no effect of its own.
  void explode();
  /// A rifle hit reaches every enemy and does a helicopter no harm.
  void damage_is(float) {}

 private:
  void fly(float dt);
  void face_player();
  /// Marks it destroyed, counts it and removes it; false when it already was.
  bool go_down();
};

}  // namespace game
