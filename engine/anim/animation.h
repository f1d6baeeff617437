// Named-clip animation: which clip plays, at what speed and how far along. State only; the skeleton and
// the blending of poses come with the animation service.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace vx {

/// What a clip does when its time passes its length.
enum class wrap_mode { once, loop, ping_pong, clamp_forever };

/// One named clip: its length in seconds and its wrap mode.
struct animation_clip : asset {
  /// References to clips read "anim:<key>".
  static constexpr const char* asset_kind = "anim";
  /// The name clips are played by.
  std::string name;
  /// Length in seconds at speed 1.
  float length = 1;
  /// What happens when the clip reaches its end.
  wrap_mode wrap = wrap_mode::once;
};

/// A set of named clips of which one plays at a time; cross-fades are recorded, not blended.
class animation : public component {
  VX_COMPONENT(animation)

 public:
  /// The clips this component can play, configured by content.
  std::vector<asset_ref<animation_clip>> clips;

  /// Adds a clip built in code (tests, generated content); replaces a clip of the same name.
  void add_clip(std::string clip_name, float length, wrap_mode wrap = wrap_mode::once);
  /// True when a clip of that name is attached.
  bool has_clip(std::string_view clip_name) const;

  /// Starts the clip from its beginning unless it is already playing; false (and a logged error) when
  /// there is no such clip.
  bool play(std::string_view clip_name);
  /// Like play, but fades over `fade_length` seconds from whatever played before.
  bool cross_fade(std::string_view clip_name, float fade_length = 0.3f);
  /// Stops whatever plays.
  void stop();

  /// True while the named clip plays.
  bool is_playing(std::string_view clip_name) const;
  /// True while any clip plays.
  bool is_playing() const { return playing_; }
  /// The clip last started (empty before any); it stays named after the clip stops.
  const std::string& current_clip() const { return current_; }
  /// The fade length of the last start: 0 after play, the fade length after cross_fade.
  float last_fade_length() const { return last_fade_; }
  /// Time into the current clip as a fraction of its length (can exceed 1 for clamped clips).
  float normalized_time() const;

  /// Sets the playback speed of the named clip (1 is as authored); false and an error when it is missing.
  bool set_speed(std::string_view clip_name, float speed);
  /// The playback speed of the named clip; 1 for clips never changed, 0 for missing ones.
  float speed(std::string_view clip_name) const;

  /// Advances the playing clip and ends clips that play once.
  void update() override;

 private:
  const animation_clip* find_clip(std::string_view clip_name) const;
  bool begin_clip(std::string_view clip_name, float fade_length);
  void report_missing(std::string_view clip_name, const char* what) const;

  std::map<std::string, float, std::less<>> speeds_;
  std::string current_;
  float time_ = 0;
  float last_fade_ = 0;
  bool playing_ = false;
};

}  // namespace vx
