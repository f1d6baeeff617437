/*
 * Tracks the playback of named clips: a state per clip name holds its time, speed and whether it
 * plays. Both forms of play and cross_fade lead to begin, which checks the name, readies the
 * clip's state and sets up the fade. From then on advance moves the time, ends clips that play
 * once and halts the outgoing clips when the fade is over. States and clips are tied by name alone
 * and looked up on every use, so the clip list can change during playback.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <memory>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace vx {
namespace {

// Stopping rewinds, as the game checks a stopped clip's time against its start.
template <class State>
void halt(State& s) {
  s.playing = false;
  s.time = 0;
}

}  // namespace

void animation::describe(type_builder<animation>& t) {
  t.field<&animation::clips>("clips")
      .field<&animation::clip>("clip")
      .field<&animation::play_automatically>("play_automatically")
      .field<&animation::animate_when_off_screen>("animate_when_off_screen");
}

// Replaces only entries of `clips`. The state kept under the name stays, so a clip replaced while
// it plays goes on at its old time and speed.
void animation::add_clip(std::string clip_name, float length, wrap_mode wrap) {
  auto made = std::make_shared<animation_clip>();
  made->name = std::move(clip_name);
  made->length = length;
  made->wrap = wrap;
  std::erase_if(clips, [&](const asset_ref<animation_clip>& c) { return c && c->name == made->name; });
  clips.emplace_back(std::move(made));
}

// `clips` is searched before `clip`, so an entry there hides a default clip of the same name.
const animation_clip* animation::get_clip(std::string_view clip_name) const {
  for (const auto& c : clips)
    if (c && c->name == clip_name) return c.get();
  if (clip && clip->name == clip_name) return clip.get();
  return nullptr;
}

bool animation::has_clip(std::string_view clip_name) const { return get_clip(clip_name) != nullptr; }

animation::clip_state* animation::find_state(std::string_view clip_name) {
  for (clip_state& s : states_)
    if (s.name == clip_name) return &s;
  return nullptr;
}

const animation::clip_state* animation::find_state(std::string_view clip_name) const {
  return const_cast<animation*>(this)->find_state(clip_name);
}

// Adding a state can move the others in memory, so references and pointers taken from states_
// earlier must not be used after this call.
animation::clip_state& animation::state_of(std::string_view clip_name) {
  if (clip_state* found = find_state(clip_name)) return *found;
  return states_.emplace_back(clip_state{std::string(clip_name)});
}

void animation::report_missing(std::string_view clip_name, const char* what) const {
  report_misuse("animation on \"" + object().name() + "\" cannot " + what + " \"" + std::string(clip_name) +
                    "\": it has no clip of that name",
                "add a clip named \"" + std::string(clip_name) + "\" to its clips");
}

bool animation::begin(std::string_view clip_name, float fade_length) {
  if (!get_clip(clip_name)) {
    report_missing(clip_name, "play");
    return false;
  }
  clip_state& target = state_of(clip_name);
  // A stopped clip is rewound here, so a position given by set_normalized_time lasts only if the
  // clip is already playing.
  if (!target.playing) {
    target.time = 0;
    target.playing = true;
    target.started_frame = world().frame_count();
  }
  current_ = target.name;
  fade_length_ = std::max(fade_length, 0.0f);
  fade_elapsed_ = 0;
  fade_started_frame_ = world().frame_count();
  // Without a fade, advance never reaches the point where it halts the other clips, so they are
  // halted here.
  if (fade_length_ == 0)
    for (clip_state& s : states_)
      if (&s != &target && s.playing) halt(s);
  return true;
}

bool animation::play() {
  if (!clip) {
    report_misuse("animation.play() on \"" + object().name() + "\": it has no default clip", "set its clip field");
    return false;
  }
  return play(clip->name);
}

bool animation::play(std::string_view clip_name) { return begin(clip_name, 0); }

bool animation::cross_fade(std::string_view clip_name, float fade_length) { return begin(clip_name, fade_length); }

void animation::stop() {
  for (clip_state& s : states_) halt(s);
  // Ends a running fade by making elapsed equal to length; fade_progress then reads 1.
  fade_elapsed_ = fade_length_;
}

void animation::stop(std::string_view clip_name) {
  if (clip_state* s = find_state(clip_name)) halt(*s);
}

bool animation::is_playing(std::string_view clip_name) const {
  const clip_state* s = find_state(clip_name);
  return s && s->playing;
}

bool animation::is_playing() const {
  return std::any_of(states_.begin(), states_.end(), [](const clip_state& s) { return s.playing; });
}

// While a fade runs its length is above 0, so the division is sound: 0.1 s into a 0.4 s fade gives
// 0.25.
float animation::fade_progress() const { return is_fading() ? fade_elapsed_ / fade_length_ : 1.0f; }

float animation::normalized_time() const { return normalized_time(current_); }

float animation::normalized_time(std::string_view clip_name) const {
  const animation_clip* c = get_clip(clip_name);
  const clip_state* s = find_state(clip_name);
  return c && s && c->length > 0 ? s->time / c->length : 0.0f;
}

bool animation::set_normalized_time(std::string_view clip_name, float normalized) {
  const animation_clip* c = get_clip(clip_name);
  if (!c) {
    report_missing(clip_name, "set the time of");
    return false;
  }
  // Makes a state if the clip has none but does not start it; 0.25 of a 2 s clip sets 0.5 s.
  state_of(clip_name).time = normalized * c->length;
  return true;
}

bool animation::set_speed(std::string_view clip_name, float new_speed) {
  if (!get_clip(clip_name)) {
    report_missing(clip_name, "set the speed of");
    return false;
  }
  state_of(clip_name).speed = new_speed;
  return true;
}

float animation::speed(std::string_view clip_name) const {
  if (!get_clip(clip_name)) return 0;
  const clip_state* s = find_state(clip_name);
  return s ? s->speed : 1.0f;
}

void animation::advance(float dt) {
  const uint64_t frame = world().frame_count();
  for (clip_state& s : states_) {
    // A clip begun in this frame still shows its first moment, and its time moves from the next
    // frame on.
    if (!s.playing || s.started_frame == frame) continue;
    const animation_clip* c = get_clip(s.name);
    if (!c) {  // content removed the clip while it played
      s.playing = false;
      continue;
    }
    s.time += dt * s.speed;
    // Other wrap modes let the time grow past the length, and pose_phase folds or clamps it.
    if (c->wrap == wrap_mode::once && s.time >= c->length) halt(s);
  }
  if (is_fading() && fade_started_frame_ != frame) {
    // The cap makes elapsed land exactly on the length, which is what ends the fade: 0.25 + 0.1 in
    // a 0.3 s fade gives 0.3. Clip speeds do not affect it.
    fade_elapsed_ = std::min(fade_elapsed_ + dt, fade_length_);
    if (!is_fading())
      for (clip_state& s : states_)
        if (s.name != current_ && s.playing) halt(s);
  }
}

void animation::start() {
  if (play_automatically && clip) play(clip->name);
}

void animation::on_enable() {
  system_ = &world().service<anim_system>();
  system_->add(*this);
}

// States and fade are left as they are, so playback picks up there when advance is called again.
void animation::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

VX_REGISTER_COMPONENT(animation)

}  // namespace vx
