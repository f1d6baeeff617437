/*
 * Moves a flier to one waypoint in a straight line and then passes control to another component on
 * the same object. start gathers the waypoints and picks the target, update moves towards it, and
 * hand_over enables the successor before this component disables itself.
 */
#include "game/enemies/heli_movement.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {

/// The waypoint chaser the fly-in hands over to.
constexpr std::string_view chaser_type = "bird_movement_1";

// Parent first, then each child's subtree: a holder with children A (child A1) and B gives holder,
// A, A1, B.
void add_with_descendants(vx::transform& t, std::vector<vx::ref<vx::transform>>& out) {
  out.emplace_back(&t);
  for (vx::transform* child : t.children()) add_with_descendants(*child, out);
}

}  // namespace

void heli_movement::describe(vx::type_builder<heli_movement>& t) {
  t.field<&heli_movement::speed>("speed")
      .field<&heli_movement::target_transform>("target_transform")
      .field<&heli_movement::reached>("reached");
}

// With a single waypoint (the holder alone) that one is the target; with none the flier stays put.
void heli_movement::start() {
  way_points.clear();
  if (vx::game_object* holder = world().find_with_tag(tags::heli_wandering_pos))
    add_with_descendants(holder->transform(), way_points);
  // Index 0 is the holder itself, so index 1 is its first child.
  if (!way_points.empty()) target_transform = way_points[way_points.size() > 1 ? 1 : 0];
}

void heli_movement::update() {
  if (!target_transform) return;
  vx::transform& t = transform();
  const vx::vec3 goal = target_transform->position();
  t.set_position(vx::move_towards(t.position(), goal, speed * world().delta_time()));
  // Movement runs each frame, the arrival test on one in five.
  if (++counter < 5) return;
  counter = 0;
  if (vx::distance(t.position(), goal) > arrival_distance) return;
  reached = true;
  hand_over();
  // Without this, update would keep pulling the object back to the goal against the chaser.
  set_enabled(false);
}

void heli_movement::hand_over() {
  for (const auto& c : object().components())
    if (c->type().name == chaser_type) c->set_enabled(true);
}

VX_REGISTER_COMPONENT(heli_movement)

}  // namespace game
