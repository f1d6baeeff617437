/*
 * Sets the speed of one named clip once, at start, through the animation on the same object.
 */
#include "game/profile/animation_acc_time.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"

namespace game {

namespace {
// A fraction of normal speed: a clip of 3 seconds takes 10.
constexpr float slowed_speed = 0.3f;
}

void animation_acc_time::describe(vx::type_builder<animation_acc_time>& t) {
  t.field<&animation_acc_time::animation_name>("animation_name");
}

void animation_acc_time::start() {
  vx::ref<vx::animation> anim = object().get_component<vx::animation>();
  anim->set_speed(animation_name, slowed_speed);
}

VX_REGISTER_COMPONENT(animation_acc_time)

}  // namespace game
