/*
 * Plays the object's audio source from the start and, on the change_music message, swaps its clip
 * for clip1; awake has to find the source first, since both later steps do nothing without it.
 */
#include "game/mission/ingame_music.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/profile/vocabulary.h"

namespace game {

void ingame_music::describe(vx::type_builder<ingame_music>& t) {
  t.field<&ingame_music::clip1>("clip1").message<&ingame_music::change_music>(msg::change_music.str());
}

void ingame_music::awake() {
  source = object().get_component<vx::audio_source>();
  if (!source)
    vx::report_misuse("ingame_music on \"" + object().name() + "\" needs an audio_source on the same object",
                      "add an audio_source to the object");
}

void ingame_music::start() {
  if (source) source->play();
}

void ingame_music::change_music(int) {
  if (!source) return;
  if (!clip1) {
    vx::report_misuse("ingame_music on \"" + object().name() + "\": clip1 has no action track",
                      "set clip1 to the action track");
    return;
  }
  // A repeated message runs these steps again, so the action track starts over.
  source->stop();
  source->clip = clip1;
  source->play();
}

VX_REGISTER_COMPONENT(ingame_music)

}  // namespace game
