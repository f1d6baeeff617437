/*
 * Drives the registered sources in two steps: frame_begin() advances their clocks and ends what is
 * over, and late_frame() sends the backend the changes made up to then. Sources and listeners are
 * held as plain pointers that are not owned, so they must remove themselves before they die. The
 * last sent volume and listener pose are remembered to avoid repeated calls, and are reset when
 * the backend is replaced.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/game_object.h"
#include "engine/math/scalar.h"

namespace vx {

// Beginning with a silent backend keeps backend_ non-null, so backend() can be dereferenced at any
// time.
audio_system::audio_system(runtime& world) : world_(world), backend_(std::make_unique<silent_backend>()) {}

audio_system::~audio_system() = default;

void audio_system::set_backend(std::unique_ptr<audio_backend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<silent_backend>();
  // The new backend has heard nothing yet. Clearing the flag resends the pose at the next
  // late_frame() even if the listener stood still, and gain 1 is taken as its starting volume.
  listener_sent_ = false;
  sent_volume_ = 1;
  for (audio_source* s : sources_) s->replay_on(*backend_);
  if (volume_ != sent_volume_) {
    backend_->set_listener_gain(volume_);
    sent_volume_ = volume_;
  }
}

void audio_system::set_paused(bool paused) {
  paused_ = paused;
  // Applies the pause at once instead of waiting for late_frame().
  for (audio_source* s : sources_) s->sync(*backend_, paused_);
}

void audio_system::set_volume(float volume) {
  volume_ = clamp01(volume);
  if (volume_ != sent_volume_) {
    backend_->set_listener_gain(volume_);
    sent_volume_ = volume_;
  }
}

void audio_system::add_source(audio_source& s) {
  // A source listed twice would be advanced twice per frame and play through its clip at double
  // speed.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void audio_system::remove_source(audio_source& s) { std::erase(sources_, &s); }

void audio_system::add_listener(audio_listener& l) {
  if (std::find(listeners_.begin(), listeners_.end(), &l) != listeners_.end()) return;
  listeners_.push_back(&l);
  if (listeners_.size() > 1)
    report_misuse("more than one audio_listener is enabled (\"" + listeners_.front()->object().name() + "\" and \"" +
                      l.object().name() + "\"); the first one hears the scene",
                  "remove the others", log_level::warning);
}

// If the first listener leaves, the next in order takes over at the next sync_listener().
void audio_system::remove_listener(audio_listener& l) { std::erase(listeners_, &l); }

void audio_system::frame_begin() {
  const double real_delta = world_.clock().unscaled_delta_time();
  // Indexing, not iterators: nothing here may add sources, but a list that can be written stays safe.
  for (size_t i = 0; i < sources_.size(); ++i) {
    audio_source& s = *sources_[i];
    s.advance(real_delta, paused_);
    if (s.destroy_when_done_ && !s.is_playing()) world_.destroy(s.object());
  }
}

void audio_system::late_frame() {
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->sync(*backend_, paused_);
  sync_listener();
}

void audio_system::sync_listener() {
  // With no listener, the backend keeps the last pose it was given.
  if (listeners_.empty()) return;
  const vx::transform& t = listeners_.front()->transform();
  const vec3 position = t.position();
  const quat rotation = t.rotation();
  if (listener_sent_ && position == sent_listener_position_ && rotation == sent_listener_rotation_) return;
  backend_->set_listener_pose(position, rotation);
  listener_sent_ = true;
  sent_listener_position_ = position;
  sent_listener_rotation_ = rotation;
}

}  // namespace vx
