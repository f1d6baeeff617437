/*
 * Answers questions about the running mission by finding its objects afresh on each call and
 * reading their state; nothing is kept between calls. The helpers at the top look up the HUD, gun,
 * station and heads and fall back to null, false or a default when a piece is absent, so the
 * queries also work in a scene without them. Queries build on shared steps: report_mission starts
 * from mission_state, and living_vehicles runs both a thin ray and a rocket-wide sweep. Results
 * hold plain pointers, so use them before the world changes.
 */
#include "game/mission/player_queries.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/enemies/heli_controller.h"
#include "game/enemies/humvee_controller.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/MouseLook.h"
#include "game/weapons/station/WeaponController.h"
#include "game/weapons/station/WeaponLauncher.h"
#include "game/weapons/station/station_switch.h"

namespace game {
namespace {

/// A head without a sphere collider is taken to be this large, in metres.
constexpr float default_head_radius = 0.14f;

InGameGUI* hud(vx::runtime& world) {
  vx::game_object* o = world.find_with_tag(tags::ingamegui);
  return o ? o->get_component<InGameGUI>() : nullptr;
}

Gun* active_gun(vx::runtime& world) {
  vx::game_object* player = world.find_with_tag(tags::Player);
  GunHanddle* hands = player ? player->get_component<GunHanddle>() : nullptr;
  return hands ? hands->CurrentGun.get() : nullptr;
}

// Searches depth first: a child is tested before its own children, and its whole branch before the
// next sibling. The root itself is not tested, and null means no head was found.
vx::transform* find_head(vx::transform& root) {
  for (vx::transform* c : root.children()) {
    if (c->object().compare_tag(tags::head)) return c;
    if (vx::transform* deeper = find_head(*c)) return deeper;
  }
  return nullptr;
}

// A soldier is retagged the moment he dies, so the tag alone tells the living.
bool alive(vx::game_object& soldier) {
  return soldier.active_in_hierarchy() && soldier.compare_tag(tags::enemy_soldier);
}

WeaponController* station_of(vx::runtime& world) { return world.find_object_of_type<WeaponController>(true); }

WeaponLauncher* rocket_launcher_of(const WeaponController& station) {
  for (const vx::ref<vx::game_object>& o : station.WeaponLists) {
    WeaponLauncher* l = o ? o->get_component<WeaponLauncher>() : nullptr;
    if (l && l->is_rocket_launcher) return l;
  }
  return nullptr;
}

/// Rockets left: the launcher's count once it holds the budget, the whole budget before.
int rockets_left(WeaponController* station) {
  WeaponLauncher* rockets = station ? rocket_launcher_of(*station) : nullptr;
  // A missing station or launcher also reads as the full budget, so report_mission then counts 0
  // rockets used.
  return rockets && rockets->budget_taken() ? rockets->rockets() : enemy_spawner::max_rockets;
}

// The first thing on the line from the main camera to `point` (projectiles aside) belongs to `target`.
bool in_sight(const vx::game_object& target, vx::vec3 point) {
  vx::ref<vx::camera> cam = vx::camera::main();
  if (!cam) return false;
  const vx::vec3 from = cam->transform().position();
  vx::raycast_hit hit;
  // The ray runs one unit past the point, so a surface lying just behind it is still met. Meeting
  // nothing counts as not in sight.
  if (!vx::physics::raycast(from, point - from, hit, vx::distance(from, point) + 1, vx::layers::default_raycast, false))
    return false;
  // The collider hit may sit on a child object, so its root is compared; target must itself be a
  // root to match.
  return hit.object && &hit.object->transform().root().object() == &target;
}

/// Half the width a rocket needs, a little over its own, and how far ahead of the camera it leaves.
constexpr float rocket_clearance = 0.45f;
constexpr float rocket_exit = 1.5f;

float head_radius(vx::transform& head) {
  const auto* sphere = head.object().get_component<vx::sphere_collider>();
  if (!sphere) return default_head_radius;
  const vx::vec3 s = head.lossy_scale();
  // The largest axis counts, with its sign dropped: a radius of 0.1 under a scale of (1, -2, 1.5)
  // gives 0.2.
  return sphere->radius * std::max(std::max(std::abs(s.x), std::abs(s.y)), std::abs(s.z));
}

}  // namespace

mission_outcome mission_state(vx::runtime& world) {
  InGameGUI* gui = hud(world);
  if (!gui) return mission_outcome::none;
  if (!gui->is_game_ended) return mission_outcome::playing;
  return gui->game_status ? mission_outcome::won : mission_outcome::lost;
}

mission_report report_mission(vx::runtime& world) {
  mission_report r;
  r.outcome = mission_state(world);
  // Without a HUD, reward and player_health keep their defaults, while the counters and profile
  // values below are still filled in.
  if (InGameGUI* gui = hud(world)) {
    r.reward = r.outcome == mission_outcome::won ? gui->total_coins : 0;
    r.player_health = gui->player_health;
  }
  r.vehicles_destroyed = GameManager::heli_destroyed + GameManager::humvee_destroyed;
  r.rockets_used = enemy_spawner::max_rockets - rockets_left(station_of(world));
  const vx::player_prefs& profile = vx::player_prefs::current();
  r.total_coins = profile.get_int(keys::total_coins, 0);
  r.levels_unlocked = profile.get_int(keys::levels_unlocked, 0);
  r.medic_kits = profile.get_int(keys::medic_pack_count, 0);
  r.air_strikes = profile.get_int(keys::air_strike_count, 0);
  return r;
}

bool gun_ready_to_fire(vx::runtime& world) {
  InGameGUI* gui = hud(world);
  Gun* gun = active_gun(world);
  return gui && gui->Mode == 0 && gui->can_fire && gun && gun->ready_to_shoot();
}

bool scope_raised() { return Gun::Zooming; }

vx::camera* seeing_camera(vx::runtime& world) {
  // The Zooming flag belongs to the class, not to one gun, so the active gun and its enabled scope
  // camera are checked as well.
  Gun* gun = active_gun(world);
  if (Gun::Zooming && gun && gun->scope_cam_to_zoom && gun->scope_cam_to_zoom->is_active_and_enabled())
    return gun->scope_cam_to_zoom.get();
  return vx::camera::main().get();
}

float degrees_per_drag_pixel(vx::runtime& world) {
  vx::game_object* player = world.find_with_tag(tags::Player);
  const MouseLook* look = player ? player->get_component<MouseLook>() : nullptr;
  return look ? look->degrees_per_drag_pixel() : 0.0f;
}

std::vector<target_head> living_target_heads(vx::runtime& world) {
  std::vector<target_head> out;
  for (vx::game_object* soldier : world.find_all_with_tag(tags::enemy_soldier)) {
    if (!alive(*soldier)) continue;
    if (vx::transform* head = find_head(soldier->transform()))
      out.push_back({soldier, head->position(), head_radius(*head)});
  }
  return out;
}

bool rocket_path_clear(const vx::game_object& vehicle, vx::vec3 point, bool must_meet_it) {
  vx::ref<vx::camera> cam = vx::camera::main();
  if (!cam) return false;
  const vx::vec3 eye = cam->transform().position();
  const float length = vx::distance(eye, point);
  // A point no further away than rocket_exit is not ahead of the sweep's start, so it is refused;
  // this also keeps length above 0 for the division below.
  if (length <= rocket_exit) return false;
  const vx::vec3 way = (point - eye) / length;
  const vx::vec3 from = eye + way * rocket_exit;
  vx::raycast_hit hit;
  // The sweep starts rocket_exit ahead yet keeps the full length, so it ends that much past the
  // point: for a point 20 away it covers 1.5 to 21.5. Meeting nothing is a clear path unless the
  // caller asked for contact.
  if (!vx::physics::sphere_cast(from, rocket_clearance, way, hit, length, vx::layers::default_raycast, false))
    return !must_meet_it;
  if (!hit.object) return false;
  // Another vehicle in the way takes the rocket as well.
  const vx::game_object& met = hit.object->transform().root().object();
  return &met == &vehicle || met.compare_tag(tags::Enemy);
}

std::vector<target_vehicle> living_vehicles(vx::runtime& world) {
  std::vector<target_vehicle> out;
  for (vx::game_object* o : world.find_all_with_tag(tags::Enemy)) {
    const auto* heli = o->get_component<heli_controller>();
    const auto* humvee = o->get_component<humvee_controller>();
    if (!heli && !humvee) continue;
    if ((heli && heli->is_destroyed) || (humvee && humvee->is_destroyed) || o->is_destroying()) continue;
    const auto* body = o->get_component<vx::box_collider>();
    if (!body) continue;
    const vx::bounds b = body->bounds();
    // The two flags can differ: in_sight wants the first hit to be this vehicle, while
    // rocket_path_clear also accepts another object tagged Enemy but sweeps a wider shape.
    out.push_back({o, b.center(), b.extents().y, in_sight(*o, b.center()), rocket_path_clear(*o, b.center(), true),
                   heli != nullptr});
  }
  return out;
}

station_view weapon_station(vx::runtime& world) {
  station_view v;
  station_switch* change = world.find_object_of_type<station_switch>(true);
  WeaponController* station = station_of(world);
  // Both the switch and the station must exist; otherwise the view goes back with its defaults,
  // rockets_left 0 included.
  if (!change || !station) return v;
  for (const vx::ref<vx::game_object>& b : change->switch_buttons)
    v.offered = v.offered || (b && b->active_in_hierarchy());
  v.up = change->station_up();
  WeaponLauncher* active = station->current_launcher();
  v.rockets_active = active && active->is_rocket_launcher;
  v.rockets_left = rockets_left(station);
  InGameGUI* gui = hud(world);
  // The order matters: gui and active may be null, and the chain stops at the first failure before
  // either is used.
  v.ready = v.up && gui && gui->Mode == 0 && gui->can_fire && active && station->object().active_in_hierarchy() &&
            active->ready_to_shoot();
  return v;
}

}  // namespace game
