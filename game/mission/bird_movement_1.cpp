/*
 * Steers an object around a closed loop of waypoints. start collects the points, next_waypoint
 * aims at the following one and takes over its settings, update turns and flies, and reached sets
 * off the point's effects before aiming again. is_moving gates the flight, which also halts during
 * a golden bullet or the tutorial.
 */
#include "game/mission/bird_movement_1.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/soldier_steps.h"
#include "game/mission/speed_giver.h"
#include "game/mission/tutorial.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {
namespace {

// Depth first, parent before children: the root becomes entry 0 and the hierarchy order becomes
// the flight order.
void add_with_descendants(vx::transform& t, std::vector<vx::ref<vx::transform>>& out) {
  out.emplace_back(t);
  for (vx::transform* c : t.children()) add_with_descendants(*c, out);
}

}  // namespace

void bird_movement_1::describe(vx::type_builder<bird_movement_1>& t) {
  t.field<&bird_movement_1::chasing_speed>("chasing_speed").field<&bird_movement_1::damping>("damping");
}

void bird_movement_1::start() {
  if (vx::game_object* hub = world().find_with_tag(tags::heli_wandering_pos)) {
    add_with_descendants(hub->transform(), way_points);
  } else {
    vx::log_info("heli_wandering_pos Container Could not found");
  }
  next_waypoint();
}

// Entry 0 is the container itself: the cycle runs over 1..n-1, and a list shorter than 2 never starts.
void bird_movement_1::next_waypoint() {
  if (way_points.size() < 2) return;
  // rand_pt starts at 0, so with four entries the points come as 1, 2, 3, 1 and so on.
  if (++rand_pt >= static_cast<int>(way_points.size())) rand_pt = 1;
  vx::transform* to = way_points[static_cast<size_t>(rand_pt)].get();
  // With an empty entry is_moving stays false, so update does nothing from then on.
  if (!to) return;
  current_target = to->position();
  is_moving = true;
  // Only the presence of an env object matters here; without one the flight goes on with the
  // settings already held.
  if (!world().find_with_tag(tags::env)) {
    vx::log_info("Bird_Movement_1 ::: Not able to get env");
    return;
  }
  // A point without a speed_giver changes nothing, so the speed and both flags of an earlier point
  // stay in force.
  if (const speed_giver* g = to->object().get_component<speed_giver>()) {
    chasing_speed = g->speed;
    can_alert_local = g->can_alert;
    can_fail_level_local = g->can_fail_level;
  }
}

void bird_movement_1::reached() {
  is_moving = false;
  if (can_fail_level_local)
    if (vx::game_object* hud = world().find_with_tag(tags::ingamegui))
      world().send_message(*hud, msg::game_lost_called);
  if (can_alert_local)
    for (vx::game_object* s : world().find_all_with_tag(tags::enemy_soldier))
      world().send_message(*s, msg::start_action, {}, vx::send_mode::dont_require_receiver);
  // Has to come last, because it can overwrite the two flags tested above with those of the next
  // point.
  next_waypoint();
}

void bird_movement_1::update() {
  if (golden_effect_controller::is_golden_bullet || !is_moving || tutorial::is_tut_running) return;
  const float dt = world().delta_time();
  const vx::vec3 way = current_target - transform().position();
  // A vector of almost no length gives no direction to look along, so the rotation is left alone.
  if (way.length() > 1e-5f)
    transform().set_rotation(vx::slerp(transform().rotation(), vx::quat::look_rotation(way), dt * turn_rate));
  // Movement follows the object's own heading, not the line to the target, so it flies an arc
  // while it is still turning.
  transform().set_position(transform().position() + transform().rotation().forward() * (chasing_speed * dt));
  const float left = (current_target - transform().position()).length();
  // The arrival radius counts only on the frames fifth_frame picks; on the others only an exact
  // hit does.
  if (fifth_frame(frame_counter)) {
    if (left <= arrival_distance) reached();
  } else if (left == 0) {
    reached();
  }
}

VX_REGISTER_COMPONENT(bird_movement_1)

}  // namespace game
