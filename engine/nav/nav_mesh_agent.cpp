/*
 * Keeps three things in step: the agent's point and walk in path_, the object's transform, and the
 * speed and velocity held here. Each step first checks whether other code moved the object, then
 * walks, then turns. Changes to the agent's point are written to the transform through
 * write_transform, which also records the position so the next check can tell its own writes from
 * foreign ones. Stopping for whatever reason goes through halt, which leaves the walk alone;
 * ending the walk is a separate act.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/quat.h"
#include "engine/nav/detail/agent_path.h"
#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"

namespace vx {
namespace {

/// Closer than this to the stopping point counts as there.
constexpr float arrival_tolerance = 0.01f;
/// Moving the object by less than this is rounding, not a move.
constexpr float moved_tolerance = 1e-3f;

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Measures from the given point through the corners in order; an empty list gives 0.
float walk_length(vec3 from, const nav_detail::corner_list& corners) {
  float total = 0;
  for (int i = 0; i < corners.count; ++i) {
    total += distance(from, corners.points[i]);
    from = corners.points[i];
  }
  return total;
}

}  // namespace

void nav_mesh_agent::describe(type_builder<nav_mesh_agent>& t) {
  t.field<&nav_mesh_agent::speed>("speed")
      .field<&nav_mesh_agent::angular_speed>("angular_speed")
      .field<&nav_mesh_agent::acceleration>("acceleration")
      .field<&nav_mesh_agent::stopping_distance>("stopping_distance")
      .field<&nav_mesh_agent::base_offset>("base_offset")
      .field<&nav_mesh_agent::radius>("radius")
      .field<&nav_mesh_agent::height>("height")
      .field<&nav_mesh_agent::update_rotation>("update_rotation")
      .message<&nav_mesh_agent::set_destination>("set_destination")
      .message<&nav_mesh_agent::set_is_stopped>("set_is_stopped")
      .message<&nav_mesh_agent::reset_path>("reset_path");
}

// Constructor and destructor live here because agent_path is only forward-declared in the header.
nav_mesh_agent::nav_mesh_agent() : path_(std::make_unique<nav_detail::agent_path>()) {}

nav_mesh_agent::~nav_mesh_agent() = default;

std::string nav_mesh_agent::who() const { return "nav_mesh_agent on \"" + object().name() + "\""; }

const nav_mesh* nav_mesh_agent::current_mesh() const {
  const navigation* nav = world().find_service<navigation>();
  return nav ? nav->mesh() : nullptr;
}

// ---------------------------------------------------------------- joining and leaving

void nav_mesh_agent::on_enable() {
  navigation& nav = world().service<navigation>();
  nav.add_agent(*this);
  // Without a mesh the agent just stays unplaced; mesh_changed or set_destination places it later.
  if (const nav_mesh* mesh = nav.mesh()) place_from_transform(*mesh, true);
}

void nav_mesh_agent::on_disable() {
  leave_service();
  path_->lift();
  halt();
}

void nav_mesh_agent::on_destroy() { leave_service(); }

void nav_mesh_agent::leave_service() {
  if (navigation* nav = world().find_service<navigation>()) nav->remove_agent(*this);
}

void nav_mesh_agent::mesh_changed(const nav_mesh* mesh) {
  // Speed drops to 0 even if the walk is planned again, so the agent accelerates afresh on the new
  // mesh.
  halt();
  if (mesh)
    settle(*mesh);
  else
    path_->lift();
}

void nav_mesh_agent::settle(const nav_mesh& mesh) {
  // Read before placing, so the decision to plan again rests on the state before the move.
  bool was_walking = path_->has_walk();
  if (place_from_transform(mesh, true) && was_walking && path_->plan(mesh.detour(), wanted_))
    destination_ = path_->end();
}

bool nav_mesh_agent::place_from_transform(const nav_mesh& mesh, bool report) {
  vec3 at = transform().position() - vec3::up() * base_offset;
  // Noted even if placing fails; otherwise follow_transform would see a move each frame and repeat
  // the warning.
  written_ = transform().position();
  if (!path_->place(mesh.detour(), at)) {
    if (report)
      report_misuse(who() + " is too far from the nav mesh to stand on it", "move it onto the walkable ground",
                    log_level::warning);
    return false;
  }
  // Standing still, the agent is its own destination; settle overwrites this when it plans again.
  destination_ = path_->position();
  write_transform();
  return true;
}

void nav_mesh_agent::follow_transform(const nav_mesh& mesh) {
  if ((transform().position() - written_).sqr_length() > moved_tolerance * moved_tolerance) settle(mesh);
}

// ---------------------------------------------------------------- orders

bool nav_mesh_agent::set_destination(vec3 target) {
  if (!finite(target)) {
    report_misuse(who() + ": set_destination was given a point that is not finite", "pass a finite point");
    return false;
  }
  if (!is_active_and_enabled()) {
    report_misuse(who() + ": set_destination needs an enabled agent on an active object",
                  "enable the agent and its object first");
    return false;
  }
  const nav_mesh* mesh = world().service<navigation>().require_mesh();
  if (!mesh) {
    report_misuse(who() + ": set_destination found no nav mesh", "give the level a nav_mesh_surface");
    return false;
  }
  // Picks up a move made since the last frame, so the walk starts where the object is now.
  follow_transform(*mesh);
  // Tries once more without a warning, because the message below reports the failure itself.
  if (!path_->placed() && !place_from_transform(*mesh, false)) {
    report_misuse(who() + ": set_destination needs the agent on the nav mesh, but it stands too far from it",
                  "move it onto the walkable ground, or warp it there");
    return false;
  }
  if (!path_->plan(mesh->detour(), target)) return false;
  // Stored only after planning succeeds, so a refused target leaves the old one in force. wanted_
  // keeps the point asked for and destination_ the point reached, so a later plan aims at the
  // original target again.
  wanted_ = target;
  destination_ = path_->end();
  return true;
}

void nav_mesh_agent::set_is_stopped(bool stopped) {
  stopped_ = stopped;
  // Only the speed is lost; the walk stays, and clearing the flag accelerates from rest.
  if (stopped) halt();
}

bool nav_mesh_agent::has_path() const { return path_->has_walk(); }

void nav_mesh_agent::reset_path() {
  path_->clear_walk();
  halt();
}

float nav_mesh_agent::remaining_distance() const {
  const nav_mesh* mesh = current_mesh();
  return mesh && path_->has_walk() ? path_->remaining_distance(mesh->detour()) : 0.0f;
}

std::vector<vec3> nav_mesh_agent::path_corners() const {
  const nav_mesh* mesh = current_mesh();
  if (!mesh || !path_->has_walk()) return {};
  return path_->corners(mesh->detour());
}

bool nav_mesh_agent::warp(vec3 position) {
  const nav_mesh* mesh = current_mesh();
  // The finite test comes before place, so NaN never reaches the mesh search.
  if (!mesh || !finite(position) || !path_->place(mesh->detour(), position)) return false;
  halt();
  destination_ = path_->position();
  write_transform();
  return true;
}

bool nav_mesh_agent::is_on_nav_mesh() const { return current_mesh() && path_->placed(); }

// ---------------------------------------------------------------- moving

void nav_mesh_agent::step(const nav_mesh& mesh, float dt) {
  // Runs for stopped agents too, so moving one by code still puts it back on the mesh.
  follow_transform(mesh);
  if (!path_->placed()) return;
  if (path_->has_walk() && !stopped_) walk(mesh.detour(), dt);
  turn(dt);
}

void nav_mesh_agent::walk(nav_detail::detour_mesh& mesh, float dt) {
  nav_detail::corner_list corners = path_->next_corners(mesh);
  // An empty corner list counts as arrival, so points[0] below exists. It also leaves to_stop
  // above 0, which keeps the square root valid.
  if (check_arrival(corners)) return;
  vec3 pos = path_->position();
  // If the list does not reach the end of the walk, the distance is unknown and taken as infinite,
  // so nothing brakes yet.
  float to_stop = corners.ends ? walk_length(pos, corners) - std::max(stopping_distance, 0.0f)
                               : std::numeric_limits<float>::infinity();
  float accel = std::max(acceleration, 0.0f);
  // Brakes so that it comes to rest on the stopping point rather than sailing past it.
  float wanted_speed = std::min(std::max(speed, 0.0f), std::sqrt(2 * accel * to_stop));
  speed_now_ = move_towards(speed_now_, wanted_speed, accel * dt);
  float travel = speed_now_ * dt;
  // Tested before travel is clamped. At 2 m/s and 0.1 s, travel is 0.2; with 0.15 left the agent
  // lands and moves only 0.15.
  bool lands = travel >= to_stop;
  travel = std::min(travel, to_stop);
  vec3 heading = normalize(corners.points[0] - pos);
  // Spends the travel leg by leg, so a fast agent rounds corners within one frame: with 0.5 to go
  // and legs of 0.3 and 1.0, it reaches the first corner and goes 0.2 along the second leg. pos
  // takes the point move_to returns, so the next leg starts from there.
  for (int i = 0; i < corners.count && travel > 0; ++i) {
    vec3 leg = corners.points[i] - pos;
    float length = leg.length();
    // Travel is above 0 here, so length is too and the division holds.
    if (travel < length) {
      pos = path_->move_to(mesh, pos + leg * (travel / length));
      break;
    }
    pos = path_->move_to(mesh, corners.points[i]);
    travel -= length;
  }
  velocity_ = heading * speed_now_;
  write_transform();
  if (lands) {
    // Halts in the landing frame itself, which zeroes the velocity before turn reads it. Returning
    // also keeps shortcut off a walk that may just have ended.
    check_arrival(path_->next_corners(mesh));
    return;
  }
  // With one corner there is nothing beyond it to cut towards. The factor gives 12 for a radius of
  // 0.4 and never less than 3.
  if (corners.count > 1) path_->shortcut(mesh, corners.points[1], 30 * std::max(radius, 0.1f));
}

bool nav_mesh_agent::check_arrival(const nav_detail::corner_list& corners) {
  float to_end = corners.count == 0 ? 0
                 : corners.ends     ? walk_length(path_->position(), corners)
                                    : std::numeric_limits<float>::infinity();
  // With a stopping distance of 2, the agent halts at 2.005 from the end but keeps its walk, so
  // has_path stays true. The walk is cleared only within 0.01 of the end itself.
  if (to_end - std::max(stopping_distance, 0.0f) > arrival_tolerance) return false;
  halt();
  if (to_end <= arrival_tolerance) path_->clear_walk();
  return true;
}

void nav_mesh_agent::halt() {
  speed_now_ = 0;
  velocity_ = {};
}

void nav_mesh_agent::turn(float dt) {
  // Leaves out the climb, so the object stays upright on slopes.
  vec3 flat{velocity_.x, 0, velocity_.z};
  // The limit is on the square, about 1 mm/s; below it there is no direction to face.
  if (!update_rotation || flat.sqr_length() < 1e-6f) return;
  quat facing = quat::look_rotation(flat);
  // At 120 degrees per second, a frame of 0.02 s turns the object by at most 2.4 degrees.
  transform().set_rotation(rotate_towards(transform().rotation(), facing, std::max(angular_speed, 0.0f) * dt));
}

void nav_mesh_agent::write_transform() {
  transform().set_position(path_->position() + vec3::up() * base_offset);
  // Read back rather than reusing the sum, so rounding inside the transform does not look like a
  // move.
  written_ = transform().position();
}

VX_REGISTER_COMPONENT(nav_mesh_agent)

}  // namespace vx
