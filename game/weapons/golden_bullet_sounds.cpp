/*
 * Plays the golden bullet's sounds through one audio source, which start detaches when it sits on
 * another object. Requests that arrive before start are queued and replayed there in order. The
 * hit sound ends the sequence: it silences the source, drops the queue and schedules the source's
 * object for destruction.
 */
#include "game/weapons/golden_bullet_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/bullet_manager.h"

namespace game {

namespace {
/// The sound's object outlives the impact by this long.
constexpr float hit_sound_object_life = 0.5f;
}  // namespace

void golden_bullet_sounds::describe(vx::type_builder<golden_bullet_sounds>& t) {
  t.field<&golden_bullet_sounds::bullet_fire_sound>("bullet_fire_sound")
      .field<&golden_bullet_sounds::bullet_moving_sound>("bullet_moving_sound")
      .field<&golden_bullet_sounds::bullet_hit_sound>("bullet_hit_sound")
      .field<&golden_bullet_sounds::audio_player>("audio_player")
      .message<&golden_bullet_sounds::play_fire_sound>(msg::play_fire_sound.str())
      .message<&golden_bullet_sounds::play_moving_sound>(msg::play_moving_sound.str())
      .message<&golden_bullet_sounds::play_hit_sound>(msg::play_hit_sound.str())
      .message<&golden_bullet_sounds::set_repeating>(msg::set_repeating.str());
}

void golden_bullet_sounds::start() {
  // Set before the replay below; otherwise play would put each sound back in the queue.
  started_ = true;
  vx::audio_source* src = source();
  if (!src) return;
  // Detached so that destroying the bullet does not take the source with it; a source on this same
  // object stays, as unparenting it would move the bullet itself.
  if (&src->object() != &object()) src->transform().set_parent(nullptr);
  std::vector<vx::asset_ref<vx::audio_clip>> asked = std::move(waiting_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  waiting_.clear();
  for (const auto& sound : asked) play(sound);
}

void golden_bullet_sounds::play_fire_sound() { play(bullet_fire_sound); }

void golden_bullet_sounds::play_moving_sound() { play(bullet_moving_sound); }

void golden_bullet_sounds::play_hit_sound() {
  vx::audio_source* src = source();
  if (!src) return;
  src->stop();
  src->loop = false;
  // Keeps queued fire or moving sounds from playing after the impact; a hit before start is then
  // the only sound waiting.
  waiting_.clear();
  play(bullet_hit_sound);
  // Scheduled even when the sound switch is off, so a detached source does not linger.
  world().destroy(src->object(), hit_sound_object_life);
}

void golden_bullet_sounds::set_repeating() {
  if (vx::audio_source* src = source()) src->loop = true;
}

vx::audio_source* golden_bullet_sounds::source() {
  // Looked up on first need and then kept, so calls made before start also find a source.
  if (!audio_player) audio_player = object().get_component_in_children<vx::audio_source>(true);
  if (!audio_player)
    vx::report_misuse("golden_bullet_sounds on \"" + object().name() + "\": no audio source to play from",
                      "set audio_player, or add an audio_source to the same object", vx::log_level::warning);
  return audio_player.get();
}

void golden_bullet_sounds::play(const vx::asset_ref<vx::audio_clip>& sound) {
  // Tested again on replay, so switching sound off before start also silences queued requests.
  if (!bullet_manager::mInstance().is_sound_on) return;
  vx::audio_source* src = source();
  if (!src) return;
  if (!started_) {
    waiting_.push_back(sound);
    return;
  }
  src->play_one_shot(sound, 1);
}

VX_REGISTER_COMPONENT(golden_bullet_sounds)

}  // namespace game
