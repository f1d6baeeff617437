// What a player can tell by looking at the screen, asked of the game directly: whether the rifle would
// fire, how far a drag turns the view, where the living soldiers' heads are and how the mission stands.
// The autoplay bot and the screen report read these, then act only through input, as a player does.
#pragma once
#include <vector>

#include "engine/math/vec.h"

namespace vx {
class camera;
class game_object;
class runtime;
}  // namespace vx

namespace game {

/// How the mission in the running scene stands.
enum class mission_outcome { none, playing, won, lost };

/// The mission's state as the HUD knows it (`none` when the scene has no HUD).
mission_outcome mission_state(vx::runtime& world);

/// How a mission ended, as the HUD scored it, and what the player holds after it.
struct mission_report {
  mission_outcome outcome = mission_outcome::none;
  /// Coins the mission paid (0 until a win is scored, and for a loss).
  int reward = 0;
  /// The health the HUD shows.
  int player_health = 0;
  /// The profile's coin balance and highest unlocked level.
  int total_coins = 0;
  int levels_unlocked = 0;
  /// Helicopters and armoured cars destroyed, and rockets fired from the station.
  int vehicles_destroyed = 0;
  int rockets_used = 0;
  /// Medic kits and air strikes the player holds for this mission.
  int medic_kits = 0;
  int air_strikes = 0;
};

/// The running mission's report (outcome `none` when the scene has no HUD).
mission_report report_mission(vx::runtime& world);

/// The HUD permits fire and the player's active rifle would shoot if the fire button were pressed now.
bool gun_ready_to_fire(vx::runtime& world);

/// The player is looking through the raised scope.
bool scope_raised();

/// The camera whose picture the player sees: the raised scope's, else the main camera (or null).
vx::camera* seeing_camera(vx::runtime& world);

/// Degrees the view turns for one pixel of look drag, at the present zoom; 0 without a player.
float degrees_per_drag_pixel(vx::runtime& world);

/// A soldier who can still be shot: his root object and his head's centre and radius, in the world.
struct target_head {
  vx::game_object* soldier = nullptr;
  vx::vec3 position;
  float radius = 0;
};

/// Every living soldier with a head, in tag order.
std::vector<target_head> living_target_heads(vx::runtime& world);

/// A vehicle that can still be shot: its root object and the centre and half height of its body.
struct target_vehicle {
  vx::game_object* vehicle = nullptr;
  vx::vec3 position;
  float radius = 0;
  /// Nothing stands between the main camera and the body's centre.
  bool in_sight = false;
  /// Nor in the way of a rocket's width on that line.
  bool clear_for_rocket = false;
  /// A helicopter, not a car on the ground.
  bool flies = false;
};

/// Whether a rocket's width passes from the main camera to `point` with nothing in the way but `vehicle`;
/// with `must_meet_it`, only when it meets `vehicle` there.
bool rocket_path_clear(const vx::game_object& vehicle, vx::vec3 point, bool must_meet_it);

/// Every helicopter and armoured car still in the fight, in tag order.
std::vector<target_vehicle> living_vehicles(vx::runtime& world);

/// The weapon station as the screen shows it.
struct station_view {
  /// The level gives rockets, so the switch to the station is on show.
  bool offered = false;
  /// The station is up instead of the rifle.
  bool up = false;
  /// The rocket launcher is the active launcher.
  bool rockets_active = false;
  int rockets_left = 0;
  /// The HUD permits fire and the active launcher would fire now.
  bool ready = false;
};

/// How the weapon station stands (all false without one).
station_view weapon_station(vx::runtime& world);

}  // namespace game
