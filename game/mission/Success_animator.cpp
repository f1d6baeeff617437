/*
 * Whenever the component is enabled, sets the Parent_active flag on the listed animators, switches
 * one list of objects off and the level object on, then plays the audio source on its own object,
 * skipping whatever is unset.
 */
#include "game/mission/Success_animator.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/profile/vocabulary.h"

namespace game {

void Success_animator::describe(vx::type_builder<Success_animator>& t) {
  t.field<&Success_animator::anim>("anim")
      .field<&Success_animator::disable>("disable")
      .field<&Success_animator::level_obj>("level_obj");
}

void Success_animator::on_enable() {
  for (const auto& a : anim)
    if (a) a->set_bool(anim_params::Parent_active, true);
  for (const auto& o : disable)
    if (o) o->set_active(false);
  if (level_obj) level_obj->set_active(true);
  if (auto* sound = object().get_component<vx::audio_source>()) sound->play();
}

VX_REGISTER_COMPONENT(Success_animator)

}  // namespace game
