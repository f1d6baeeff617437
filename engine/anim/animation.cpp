#include "engine/anim/animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace vx {

void animation::describe(type_builder<animation>& t) { t.field<&animation::clips>("clips"); }

void animation::add_clip(std::string clip_name, float length, wrap_mode wrap) {
  auto made = std::make_shared<animation_clip>();
  made->name = std::move(clip_name);
  made->length = length;
  made->wrap = wrap;
  std::erase_if(clips, [&](const asset_ref<animation_clip>& c) { return c && c->name == made->name; });
  clips.emplace_back(std::move(made));
}

const animation_clip* animation::find_clip(std::string_view clip_name) const {
  for (const auto& c : clips)
    if (c && c->name == clip_name) return c.get();
  return nullptr;
}

bool animation::has_clip(std::string_view clip_name) const { return find_clip(clip_name) != nullptr; }

void animation::report_missing(std::string_view clip_name, const char* what) const {
  log_error(std::string("The animation state ") + std::string(clip_name) + " could not be " + what +
            " because it couldn't be found! Attach a clip named '" + std::string(clip_name) +
            "' to the animation on \"" + object().name() + "\".");
}

bool animation::begin_clip(std::string_view clip_name, float fade_length) {
  if (!find_clip(clip_name)) {
    report_missing(clip_name, "played");
    return false;
  }
  last_fade_ = fade_length;
  if (playing_ && current_ == clip_name) return true;
  current_ = std::string(clip_name);
  time_ = 0;
  playing_ = true;
  return true;
}

bool animation::play(std::string_view clip_name) { return begin_clip(clip_name, 0); }

bool animation::cross_fade(std::string_view clip_name, float fade_length) { return begin_clip(clip_name, fade_length); }

void animation::stop() { playing_ = false; }

bool animation::is_playing(std::string_view clip_name) const { return playing_ && current_ == clip_name; }

float animation::normalized_time() const {
  const animation_clip* clip = find_clip(current_);
  return clip && clip->length > 0 ? time_ / clip->length : 0.0f;
}

bool animation::set_speed(std::string_view clip_name, float new_speed) {
  if (!find_clip(clip_name)) {
    report_missing(clip_name, "given a speed");
    return false;
  }
  speeds_.insert_or_assign(std::string(clip_name), new_speed);
  return true;
}

float animation::speed(std::string_view clip_name) const {
  if (!find_clip(clip_name)) return 0;
  auto it = speeds_.find(clip_name);
  return it == speeds_.end() ? 1.0f : it->second;
}

void animation::update() {
  if (!playing_) return;
  const animation_clip* clip = find_clip(current_);
  if (!clip) {  // content removed the clip while it played
    playing_ = false;
    return;
  }
  time_ += world().delta_time() * speed(current_);
  if (clip->wrap == wrap_mode::once && clip->length > 0 && time_ >= clip->length) playing_ = false;
}

VX_REGISTER_COMPONENT(animation)

}  // namespace vx
