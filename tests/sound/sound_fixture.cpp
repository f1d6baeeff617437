/*
 * Builds the world the sound tests run in and reads results from the recording backend, not from
 * the players. Tests send messages and step the world, and the counters then match recorded calls
 * by clip address.
 */
#include "tests/sound/sound_fixture.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager1.h"

namespace sound_test {

clip tone(float seconds) { return clip(vx::audio_clip::make_tone(seconds)); }

sound_world::sound_world() {
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  // A fixed seed makes random clip draws repeat from run to run.
  vx::seed_rng(7);
  auto recording = std::make_unique<vx::recording_backend>();
  // Taken before the move below, which leaves recording null.
  device = recording.get();
  world.service<vx::audio_system>().set_backend(std::move(recording));
}

game::interactive_sound_player& sound_world::add_voice() {
  vx::audio_source& source = add_source("voice");
  return source.object().add_component<game::interactive_sound_player>();
}

vx::audio_source& sound_world::add_source(const std::string& name) {
  vx::game_object& o = world.create_object(name);
  auto& s = o.add_component<vx::audio_source>();
  s.play_on_awake = false;
  return s;
}

void sound_world::send(vx::game_object& target, vx::name message, const vx::message_arg& arg) {
  EXPECT_TRUE(world.send_message(target, message, arg)) << message.str() << " found no receiver";
}

// Adding 0.5 rounds to the nearest frame: 0.2 s is 1.6 frames, so 2 are run.
void sound_world::run_for(float seconds) { world.step_frames(static_cast<int>(seconds / frame + 0.5f), frame); }

float sound_world::run_until_started(const clip& c, float limit) {
  // Earlier starts of the same clip must not count as the awaited one.
  const size_t before = starts_of(c);
  // The limit counts stepped frames, so it still ends the loop when game time is paused.
  for (float waited = 0; waited < limit; waited += frame) {
    world.step(frame);
    if (starts_of(c) > before) return world.time();
  }
  return -1;
}

size_t sound_world::starts_of(const clip& c) const {
  size_t n = 0;
  for (const vx::audio_call& call : device->calls())
    if (call.kind == vx::audio_call_kind::start && call.clip == c.get()) ++n;
  return n;
}

float sound_world::gain_of(const clip& c) const {
  for (const auto& [id, voice] : device->live())
    if (voice.clip == c.get()) return voice.params.gain;
  return -1;
}

}  // namespace sound_test
