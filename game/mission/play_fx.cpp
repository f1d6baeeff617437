/*
 * Plays click_sound once on the object's own audio source for each click message. awake has to
 * find that source first: without it clicks are dropped silently after the one report made there,
 * whereas a missing clip is reported at every click.
 */
#include "game/mission/play_fx.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/profile/vocabulary.h"

namespace game {

void play_fx::describe(vx::type_builder<play_fx>& t) {
  t.field<&play_fx::click_sound>("click_sound")
      .message<&play_fx::play_click_sound>(msg::play_click_sound.str())
      .message<&play_fx::Click>(msg::Click.str());
}

void play_fx::awake() {
  source = object().get_component<vx::audio_source>();
  if (!source)
    vx::report_misuse("play_fx on \"" + object().name() + "\" needs an audio_source on the same object",
                      "add an audio_source to the object");
}

// Muting is left to the source (AudioPause1), so this player never asks the flags itself.
void play_fx::play_click_sound() {
  if (!source) return;
  if (!click_sound) {
    vx::report_misuse("play_fx on \"" + object().name() + "\": click_sound has no clip to play",
                      "give click_sound a clip");
    return;
  }
  source->play_one_shot(click_sound, 1);
}

// Forwards, so both message names go through the same checks.
void play_fx::Click() { play_click_sound(); }

VX_REGISTER_COMPONENT(play_fx)

}  // namespace game
