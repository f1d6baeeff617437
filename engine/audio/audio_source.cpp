/*
 * Turns play, pause and stop calls into voices and keeps their play positions on the engine's
 * clock, so when a sound ends is decided here and never asked of the backend. advance() moves the
 * positions by real frame time and ends finished voices; sync() then compares the wanted state
 * with sent_ and sends the backend only the differences. A voice has a nonzero id from its
 * creation but is known to the backend only once begin_sounding() has run, which a delay
 * postpones. All of this needs system_, which is set between on_enable() and on_disable().
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"

namespace vx {

void audio_source::describe(type_builder<audio_source>& t) {
  t.field<&audio_source::clip>("clip")
      .field<&audio_source::volume>("volume")
      .field<&audio_source::pitch>("pitch")
      .field<&audio_source::loop>("loop")
      .field<&audio_source::mute>("mute")
      .field<&audio_source::play_on_awake>("play_on_awake")
      .field<&audio_source::spatial_blend>("spatial_blend")
      .field<&audio_source::ignore_listener_pause>("ignore_listener_pause")
      .message<&audio_source::play>("play")
      .message<&audio_source::stop>("stop")
      .message<&audio_source::pause>("pause")
      .message<&audio_source::unpause>("unpause");
}
VX_REGISTER_COMPONENT(audio_source)

void audio_source::on_enable() {
  system_ = &world().service<audio_system>();
  system_->add_source(*this);
  if (play_on_awake && clip) play();
}

void audio_source::on_disable() {
  // Must come before system_ is cleared: end_voice() reaches the backend through it, and the
  // sounds would otherwise play on there.
  stop();
  if (system_) system_->remove_source(*this);
  system_ = nullptr;
}

// ---------------------------------------------------------------- commands

// Sounds are registered with the audio system only while the source is enabled, as in the engine the
// game was written for; a call on a disabled source is a mistake worth telling.
bool audio_source::can_play(const char* what) const {
  if (system_) return true;
  report_misuse(std::string("audio_source.") + what + " on \"" + object().name() +
                    "\": the source is disabled or its object inactive",
                "enable it before playing", log_level::warning);
  return false;
}

void audio_source::play() { start_main(0); }

void audio_source::play_delayed(float seconds) { start_main(std::max(seconds, 0.0f)); }

void audio_source::start_main(double delay) {
  // The clip is tested first, so a source without one stays quiet without a warning, even when
  // disabled.
  if (!clip || !can_play("play")) return;
  end_voice(main_);
  main_ = make_voice(clip.shared(), delay, 1);
  // A delayed voice only gets its id here, which is enough for is_playing(); advance_voice()
  // starts it on the backend when the wait is over.
  if (delay <= 0) begin_sounding(main_, system_->backend());
}

void audio_source::play_one_shot(const asset_ref<audio_clip>& sound, float volume_scale) {
  if (!sound) {
    report_misuse("audio_source.play_one_shot on \"" + object().name() + "\" was given no clip", "pass a loaded clip",
                  log_level::warning);
    return;
  }
  if (!can_play("play_one_shot")) return;
  // Stored before it starts, because begin_sounding() marks the voice it is given and that must be
  // the copy in shots_. The scale has no upper limit: volume 0.5 with scale 2 gives gain 1.
  shots_.push_back(make_voice(sound.shared(), 0, std::max(volume_scale, 0.0f)));
  begin_sounding(shots_.back(), system_->backend());
}

void audio_source::stop() {
  end_voice(main_);
  // Clearing the list alone would tell the backend nothing, so each voice is ended first.
  for (voice& v : shots_) end_voice(v);
  shots_.clear();
}

void audio_source::pause() {
  // An idle main voice is not marked. play() builds a new voice, so it also starts unpaused after
  // a pause().
  main_.paused = main_.id != 0;
  for (voice& v : shots_) v.paused = true;
  if (system_) {
    if (main_.id) sync_hold(main_, system_->backend(), system_->paused());
    for (voice& v : shots_) sync_hold(v, system_->backend(), system_->paused());
  }
}

// Lifts only the source's own pause; sync_hold() keeps the voices held while a listener pause
// still applies.
void audio_source::unpause() {
  main_.paused = false;
  for (voice& v : shots_) v.paused = false;
  if (system_) {
    if (main_.id) sync_hold(main_, system_->backend(), system_->paused());
    for (voice& v : shots_) sync_hold(v, system_->backend(), system_->paused());
  }
}

bool audio_source::is_playing() const {
  if (main_.id && !main_.paused) return true;
  return std::any_of(shots_.begin(), shots_.end(), [](const voice& v) { return !v.paused; });
}

float audio_source::time() const { return main_.id ? static_cast<float>(main_.position) : 0.0f; }

// ---------------------------------------------------------------- voices

audio_source::voice audio_source::make_voice(std::shared_ptr<const audio_clip> sound, double delay,
                                             float volume_scale) {
  voice v;
  // Ids count up from 1, which leaves 0 free to mean "no voice".
  v.id = system_->next_voice_id();
  v.sound = std::move(sound);
  v.delay = delay;
  v.volume_scale = volume_scale;
  return v;
}

void audio_source::begin_sounding(voice& v, audio_backend& backend) {
  // With nothing else sounding, the state the new voice starts with is all the backend knows.
  if (!has_sounding_voice()) sent_ = wanted_state();
  // The address tells the main voice from a one-shot, so `loop` never reaches one-shots.
  const bool looping = &v == &main_ && loop;
  voice_params params{base_gain() * v.volume_scale, applied_pitch(), looping, transform().position(),
                      clamp01(spatial_blend)};
  backend.start_voice(v.id, v.sound, params, static_cast<float>(v.position));
  v.sounding = true;
  // The backend starts the voice running, so a sound begun during a listener pause is held by the
  // call that follows.
  v.held = false;
  sync_hold(v, backend, system_->paused());
}

void audio_source::end_voice(voice& v) {
  if (v.sounding && system_) system_->backend().stop_voice(v.id);
  v = voice{};
}

bool audio_source::has_sounding_voice() const {
  if (main_.sounding) return true;
  return std::any_of(shots_.begin(), shots_.end(), [](const voice& v) { return v.sounding; });
}

void audio_source::advance(double real_delta, bool listener_paused) {
  if (listener_paused && !ignore_listener_pause) return;
  // A negative pitch still moves the position forward: -2 advances it at twice real time, and -5
  // is first clamped to -3.
  const double rate = std::abs(applied_pitch());
  if (main_.id && !advance_voice(main_, real_delta, rate, loop)) end_voice(main_);
  std::erase_if(shots_, [&](voice& v) {
    if (advance_voice(v, real_delta, rate, false)) return false;
    // Releases the voice on the backend before erase_if drops it from the list.
    end_voice(v);
    return true;
  });
}

// Uses up the delay first and gives the rest of the frame to playback. With 0.1 s left to wait, a
// delta of 0.25 and a rate of 2, the sound starts at position 0.15 × 2 = 0.3. A paused voice does
// not count down its delay either.
bool audio_source::advance_voice(voice& v, double delta, double rate, bool looping) {
  if (v.paused) return true;
  if (v.delay > 0) {
    const double waited = std::min(v.delay, delta);
    v.delay -= waited;
    delta -= waited;
    if (v.delay > 0) return true;
    // The part of the frame after the wait already counts as playing time.
    v.position = delta * rate;
    begin_sounding(v, system_->backend());
    // The rest of the frame is already in the position; without this it would be added twice.
    delta = 0;
  }
  v.position += delta * rate;
  const double length = v.sound->precise_length();
  if (looping) {
    // Keeps the overshoot, so position 2.3 in a 2 s loop becomes 0.3. A zero length is left out
    // because fmod would give NaN.
    if (length > 0) v.position = std::fmod(v.position, length);
    return true;
  }
  return v.position < length;
}

// ---------------------------------------------------------------- backend sync

float audio_source::base_gain() const { return mute ? 0.0f : clamp01(volume); }

float audio_source::applied_pitch() const { return clamp(pitch, -3.0f, 3.0f); }

audio_source::sent_state audio_source::wanted_state() const {
  return {base_gain(), applied_pitch(), loop, transform().position(), clamp01(spatial_blend)};
}

void audio_source::sync(audio_backend& backend, bool listener_paused) {
  // sent_ may go stale while nothing sounds; begin_sounding() refreshes it for the next first
  // voice.
  if (!has_sounding_voice()) return;
  const sent_state want = wanted_state();
  // Voices still waiting out a delay are skipped, as they take the current values when they start.
  auto each_sounding = [&](auto&& call) {
    if (main_.sounding) call(main_);
    for (voice& v : shots_)
      if (v.sounding) call(v);
  };
  if (want.gain != sent_.gain) each_sounding([&](voice& v) { backend.set_gain(v.id, want.gain * v.volume_scale); });
  if (want.pitch != sent_.pitch) each_sounding([&](voice& v) { backend.set_pitch(v.id, want.pitch); });
  if (want.loop != sent_.loop && main_.sounding) backend.set_loop(main_.id, want.loop);
  if (want.position != sent_.position || want.spatial_blend != sent_.spatial_blend)
    each_sounding([&](voice& v) { backend.set_position(v.id, want.position, want.spatial_blend); });
  sent_ = want;
  // Runs even if no field changed, since ignore_listener_pause may have been switched and is not
  // part of sent_state.
  each_sounding([&](voice& v) { sync_hold(v, backend, listener_paused); });
}

void audio_source::sync_hold(voice& v, audio_backend& backend, bool listener_paused) {
  if (!v.sounding) return;
  // Two independent reasons can hold a voice, and it resumes only when both are gone. Comparing
  // with `held` sends one call per change.
  const bool hold = v.paused || (listener_paused && !ignore_listener_pause);
  if (hold == v.held) return;
  if (hold)
    backend.pause_voice(v.id);
  else
    backend.resume_voice(v.id);
  v.held = hold;
}

void audio_source::replay_on(audio_backend& backend) {
  auto restart = [&](voice& v) {
    if (!v.sounding) return;
    // Cleared first so that the voice does not count itself in has_sounding_voice(), which decides
    // whether sent_ is refreshed.
    v.sounding = false;
    begin_sounding(v, backend);
  };
  restart(main_);
  for (voice& v : shots_) restart(v);
}

}  // namespace vx
