/*
 * Cross-fades to a configured clip on request; start has to run first, because fade_in uses the
 * animation stored there.
 */
#include "game/profile/fade.h"

#include "engine/core/game_object.h"
#include "game/profile/vocabulary.h"

namespace game {

void fade::describe(vx::type_builder<fade>& t) {
  t.field<&fade::anim_name>("anim_name").message<&fade::fade_in>(msg::fade_in.str());
}

void fade::start() { anim = object().get_component<vx::animation>(); }

void fade::fade_in() { anim->cross_fade(anim_name); }

VX_REGISTER_COMPONENT(fade)

}  // namespace game
