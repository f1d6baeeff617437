// A character controller: an upright capsule that code moves with move(); it slides along walls, climbs
// steps up to step_offset and slopes up to slope_limit, and knows whether it stands on the ground.
// Bodies and triggers see it as a collider that moves (it sets off triggers like a rigid body does).
#pragma once
#include <cstdint>

#include "engine/physics/collider.h"

namespace vx {

/// Where the last move() touched something, as bit flags.
namespace collision_flags {
inline constexpr uint32_t none = 0;
inline constexpr uint32_t sides = 1;
inline constexpr uint32_t above = 2;
inline constexpr uint32_t below = 4;
}  // namespace collision_flags

/// Moves by code, blocked by solid colliders; gravity is the caller's business. The capsule stays upright
/// whatever the object's rotation; `center` (inherited) offsets it and `is_trigger` is ignored.
class character_controller : public collider {
  VX_COMPONENT(character_controller)

 public:
  /// Capsule length from tip to tip.
  float height = 2;
  float radius = 0.5f;
  /// Steepest slope in degrees that counts as ground and can be walked up.
  float slope_limit = 45;
  /// Highest step the controller climbs while moving sideways.
  float step_offset = 0.3f;
  /// Gap kept between the capsule and what it touches.
  float skin_width = 0.01f;

  /// Moves by `motion` (world units), sliding along what blocks it. Returns the collision_flags touched.
  uint32_t move(vec3 motion);
  /// Whether the last move ended standing on walkable ground.
  bool is_grounded() const { return (flags_ & collision_flags::below) != 0; }
  /// The distance actually moved by the last move, per second of that frame.
  vec3 velocity() const { return velocity_; }
  /// The collision_flags of the last move.
  uint32_t flags() const { return flags_; }

  collider_shape shape() const override;

 private:
  vec3 velocity_;
  uint32_t flags_ = collision_flags::none;
};

}  // namespace vx
