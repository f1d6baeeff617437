/*
 * Moves the main camera from its pose at start to a lowered, tilted one. start captures that pose
 * once and update computes each frame from it, not from the previous frame, so errors do not build
 * up. When the time has run out the camera is no longer written.
 */
#include "game/player/fall_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"

namespace game {

void fall_view::describe(vx::type_builder<fall_view>& t) {
  t.field<&fall_view::fall_time>("fall_time")
      .field<&fall_view::drop>("drop")
      .field<&fall_view::fallen_angles>("fallen_angles");
}

void fall_view::start() {
  if (vx::ref<vx::camera> cam = vx::camera::main()) view_ = vx::ref<vx::transform>(&cam->transform());
  if (!view_) return;
  from_position_ = view_->local_position();
  from_angles_ = view_->local_euler_angles();
}

void fall_view::update() {
  if (!view_ || elapsed_ >= fall_time) return;
  // The cap makes the last step land exactly on the final pose, even when a long frame overshoots.
  elapsed_ = std::min(fall_time, elapsed_ + world().delta_time());
  const float s = fall_time > 0 ? elapsed_ / fall_time : 1;
  // Squaring s makes the view gather speed like a falling body: at half time it has sunk only 1.3
  // * 0.25 = 0.325.
  view_->set_local_position(from_position_ - vx::vec3{0, drop * s * s, 0});
  view_->set_local_rotation(vx::slerp(vx::quat::euler(from_angles_), vx::quat::euler(fallen_angles), s * s));
}

VX_REGISTER_COMPONENT(fall_view)

}  // namespace game
