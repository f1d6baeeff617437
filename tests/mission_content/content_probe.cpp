/*
 * Finds objects through transform paths and turns pairs of points into distances, angles and
 * physics queries. Both child listings go through object_at, so a wrong path throws there instead
 * of passing for an empty container. The functions keep no state between calls.
 */
#include "tests/mission_content/content_probe.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/physics/layers.h"

namespace mission_content {

vx::game_object& object_at(vx::game_object& root, std::string_view path) {
  vx::transform* t = root.transform().find(path);
  if (!t) throw std::runtime_error("\"" + root.name() + "\" has no object \"" + std::string(path) + "\"");
  return t->object();
}

std::vector<vx::vec3> child_positions(vx::game_object& root, std::string_view path) {
  vx::transform& parent = object_at(root, path).transform();
  std::vector<vx::vec3> out;
  for (size_t i = 0; i < parent.child_count(); ++i) out.push_back(parent.child(i).position());
  return out;
}

std::vector<std::string> child_names(vx::game_object& root, std::string_view path) {
  vx::transform& parent = object_at(root, path).transform();
  std::vector<std::string> out;
  for (size_t i = 0; i < parent.child_count(); ++i) out.push_back(parent.child(i).object().name());
  return out;
}

bool clear_sight(const vx::physics_world& physics, vx::vec3 from, vx::vec3 to) {
  vx::vec3 d = to - from;
  float length = d.length();
  vx::raycast_hit hit;
  // The ray ends 0.05 short of the target, so a surface touching the target point does not count
  // as an obstacle.
  return !physics.raycast(from, d / length, length - 0.05f, vx::layers::all_layers, hit, false);
}

bool clear_walk(const vx::physics_world& physics, vx::vec3 a, vx::vec3 b) {
  constexpr float radius = 0.3f, height = 0.6f;
  // The points' own heights are dropped: a sphere of radius 0.3 centred at 0.6 sweeps y 0.3 to
  // 0.9, clear of a floor at 0.
  vx::vec3 from{a.x, height, a.z}, to{b.x, height, b.z};
  vx::vec3 d = to - from;
  float length = d.length();
  // Standing still counts as walkable, and returning here avoids dividing by a zero length below.
  if (length < 1e-3f) return true;
  vx::raycast_hit hit;
  return !physics.sphere_cast(from, radius, d / length, length, vx::layers::all_layers, hit, false);
}

float flat_distance(vx::vec3 a, vx::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float bearing(vx::vec3 from, vx::vec3 to) {
  // From the origin, (1, 0, 1) gives 45 and (-1, 0, 0) gives -90.
  return static_cast<float>(std::atan2(to.x - from.x, to.z - from.z) * 180.0 / std::numbers::pi);
}

float elevation(vx::vec3 from, vx::vec3 to) {
  return static_cast<float>(std::atan2(to.y - from.y, flat_distance(from, to)) * 180.0 / std::numbers::pi);
}

std::string show(vx::vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

}  // namespace mission_content
