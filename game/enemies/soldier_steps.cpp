/*
 * Movement helpers without state of their own: the caller owns the transform and the frame counter
 * they change.
 */
#include "game/enemies/soldier_steps.h"

#include "engine/core/transform.h"

namespace game {

void face_level(vx::transform& self, vx::vec3 at) {
  const vx::vec3 here = self.position();
  at.y = here.y;
  if ((at - here).length() > 1e-3f) self.look_at(at);
}

void walk_straight(vx::transform& self, vx::vec3 at, float step) {
  const vx::vec3 here = self.position();
  const vx::vec3 way = at - here;
  const float left = way.length();
  // Also keeps the division by `left` below away from zero.
  if (left <= 1e-5f) return;
  // A step that would overshoot lands exactly on `at`; face_level then finds no distance left and
  // keeps the present facing.
  self.set_position(left <= step ? at : here + way * (step / left));
  face_level(self, at);
}

bool fifth_frame(int& counter) {
  // From 0, four calls give false and the fifth gives true.
  if (++counter <= 4) return false;
  counter = 0;
  return true;
}

}  // namespace game
