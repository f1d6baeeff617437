/*
 * Plays the object's own audio source and then switches off the object in ingamemusic, all from
 * start.
 */
#include "game/mission/play_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void play_sound::describe(vx::type_builder<play_sound>& t) { t.field<&play_sound::ingamemusic>("ingamemusic"); }

void play_sound::start() {
  if (auto* source = object().get_component<vx::audio_source>())
    source->play();
  else
    vx::report_misuse("play_sound on \"" + object().name() + "\" needs an audio_source on the same object",
                      "add an audio_source to the object");
  // Reached with or without a source, so the music is switched off even when the sound cannot
  // play.
  if (vx::game_object* music = ingamemusic.get()) music->set_active(false);
}

VX_REGISTER_COMPONENT(play_sound)

}  // namespace game
