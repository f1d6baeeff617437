// Named-clip animation: which clips play, at what speed and how far along, and the cross-fade between
// them. State only: the renderer poses the figure from the current clip's name and normalized time.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace vx {

class anim_system;

/// A set of named clips of which one is current; a cross-fade keeps the outgoing clips playing until it
/// ends. Time advances once per frame (after every update) by the frame's game time × the clip's speed.
class animation : public component {
  VX_COMPONENT(animation)

 public:
  /// The clips this component can play, configured by content ("anim:<key>").
  std::vector<asset_ref<animation_clip>> clips;
  /// The default clip: played at start when `play_automatically`, and by play() without a name.
  asset_ref<animation_clip> clip;
  /// Plays `clip` when the component starts.
  bool play_automatically = true;
  /// Keep animating while no camera sees the object (state only until the renderer culls).
  bool animate_when_off_screen = true;

  /// Adds a clip built in code (tests, generated content); replaces a clip of the same name.
  void add_clip(std::string clip_name, float length, wrap_mode wrap = wrap_mode::once);
  /// True when a clip of that name is attached (in `clips` or as `clip`).
  bool has_clip(std::string_view clip_name) const;
  /// The attached clip of that name (its length, wrap mode), or null.
  const animation_clip* get_clip(std::string_view clip_name) const;

  /// Plays the default clip; false (and a logged error) when there is none.
  bool play();
  /// Makes the clip current and stops every other one at once. A clip already playing keeps its time;
  /// otherwise it starts from its beginning. False (and a logged error) when there is no such clip.
  bool play(std::string_view clip_name);
  /// Like play, but the other playing clips fade out over `fade_length` seconds of game time and stop
  /// when the fade ends.
  bool cross_fade(std::string_view clip_name, float fade_length = 0.3f);
  /// Stops and rewinds every clip.
  void stop();
  /// Stops and rewinds one clip.
  void stop(std::string_view clip_name);

  /// True while the named clip plays (a clip fading out still plays).
  bool is_playing(std::string_view clip_name) const;
  /// True while any clip plays.
  bool is_playing() const;
  /// The clip last started (empty before any); it stays named after the clip stops.
  const std::string& current_clip() const { return current_; }
  /// The fade length of the last start: 0 after play, the fade length after cross_fade.
  float last_fade_length() const { return fade_length_; }
  /// True while a cross-fade runs.
  bool is_fading() const { return fade_elapsed_ < fade_length_; }
  /// How far the last cross-fade has come, 0..1 (1 when none runs): the current clip's blend weight.
  float fade_progress() const;

  /// Time into the current clip as a fraction of its length; grows past 1 for clips that loop, ping-pong
  /// or clamp, and reads 0 again once a clip that plays once has ended.
  float normalized_time() const;
  /// The same for a named clip (0 for a clip never played or missing).
  float normalized_time(std::string_view clip_name) const;
  /// Moves the named clip to a fraction of its length; false and an error when it is missing.
  bool set_normalized_time(std::string_view clip_name, float normalized);

  /// Sets the playback speed of the named clip (1 is as authored); false and an error when it is missing.
  bool set_speed(std::string_view clip_name, float speed);
  /// The playback speed of the named clip; 1 for clips never changed, 0 for missing ones.
  float speed(std::string_view clip_name) const;

  /// Advances the playing clips by `dt` seconds of game time and ends clips that play once; the anim
  /// service calls it once per frame.
  void advance(float dt);

  /// Plays the default clip when asked to.
  void start() override;
  /// Joins the anim service so it advances every frame.
  void on_enable() override;
  /// Leaves the anim service.
  void on_disable() override;

 private:
  /// Playback of one clip, kept by name so speeds survive the clip list being edited.
  struct clip_state {
    std::string name;
    float time = 0;
    float speed = 1;
    bool playing = false;
    /// Frame in which playback began; a clip started during a frame counts time from the next one.
    uint64_t started_frame = 0;
  };

  clip_state* find_state(std::string_view clip_name);
  const clip_state* find_state(std::string_view clip_name) const;
  clip_state& state_of(std::string_view clip_name);
  bool begin(std::string_view clip_name, float fade_length);
  void report_missing(std::string_view clip_name, const char* what) const;

  std::vector<clip_state> states_;
  std::string current_;
  float fade_length_ = 0;
  float fade_elapsed_ = 0;
  uint64_t fade_started_frame_ = 0;
  anim_system* system_ = nullptr;
};

}  // namespace vx
