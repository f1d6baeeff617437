/*
 * Turns a collider description and its object's scale into a Bullet sphere, capsule or box.
 * build_bullet_shape() picks the maker by kind; each size goes through checked_length(), is
 * multiplied by the absolute scale and is then kept above a small minimum. A mirrored scale
 * therefore gives the same shape as a positive one, and a zero scale does not give an empty shape.
 */
#include "engine/physics/detail/shape_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_math.h"

namespace vx::physics_detail {
namespace {

// Bullet keeps shapes a little rounded (the margin); tiny shapes need a smaller margin or they vanish.
constexpr float smallest_extent = 1e-4f;
constexpr float default_margin = 0.04f;

// -2 is logged and becomes 2; NaN and infinity are logged and become smallest_extent; 0 is raised
// to smallest_extent without a log.
float checked_length(float value, const char* what, const std::string& owner) {
  if (std::isfinite(value) && value >= 0) return std::max(value, smallest_extent);
  log_error(owner + ": " + what + " " + std::to_string(value) + " must be a non-negative number; using its size");
  return std::isfinite(value) ? std::max(std::fabs(value), smallest_extent) : smallest_extent;
}

std::unique_ptr<btCollisionShape> make_box(vec3 size, vec3 scale, const std::string& owner) {
  vec3 half{checked_length(size.x, "box size x", owner) * std::fabs(scale.x) * 0.5f,
            checked_length(size.y, "box size y", owner) * std::fabs(scale.y) * 0.5f,
            checked_length(size.z, "box size z", owner) * std::fabs(scale.z) * 0.5f};
  // A second floor is needed because the scale can shrink a valid size to nothing.
  half = {std::max(half.x, smallest_extent), std::max(half.y, smallest_extent), std::max(half.z, smallest_extent)};
  auto box = std::make_unique<btBoxShape>(to_bt(half));
  // Half extents of (1, 0.1, 1) give a margin of 0.025, not 0.04, so the margin stays a quarter of
  // the thinnest side at most.
  box->setMargin(std::min(default_margin, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> make_capsule(const collider_shape& s, vec3 scale, const std::string& owner) {
  int axis = s.axis;
  if (axis < 0 || axis > 2) {
    log_error(owner + ": capsule direction " + std::to_string(axis) + " is not 0 (x), 1 (y) or 2 (z); using 1");
    axis = 1;
  }
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
  float along = axis == 0 ? sx : (axis == 1 ? sy : sz);
  // A capsule must stay round, so the larger of the two cross scales sets the radius.
  float across = axis == 0 ? std::max(sy, sz) : (axis == 1 ? std::max(sx, sz) : std::max(sx, sy));
  float radius = std::max(checked_length(s.radius, "capsule radius", owner) * across, smallest_extent);
  float height = checked_length(s.height, "capsule height", owner) * along;
  // `height` includes both caps, but Bullet wants only the part between them: height 2 with radius
  // 0.5 leaves 1. A height below the diameter gives 0, which is a sphere.
  float cylinder = std::max(height - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace

std::unique_ptr<btCollisionShape> build_bullet_shape(const collider_shape& shape, vec3 scale,
                                                     const std::string& owner_name) {
  switch (shape.kind) {
    case shape_kind::sphere: {
      float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      float radius = std::max(checked_length(shape.radius, "sphere radius", owner_name) * largest, smallest_extent);
      return std::make_unique<btSphereShape>(radius);
    }
    case shape_kind::capsule: return make_capsule(shape, scale, owner_name);
    case shape_kind::box: break;
  }
  return make_box(shape.size, scale, owner_name);
}

}  // namespace vx::physics_detail
