// The pop-in of a panel shown while the game stands still: it grows from a small scale to its full one,
// optionally in step with a sound, then switches on the objects that follow it.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "engine/math/curve.h"

namespace game {

class popup_scaling : public vx::behaviour {
  VX_COMPONENT(popup_scaling)

 public:
  /// Growth added per frame while game time stands (nearly) still.
  static constexpr float still_time_step = 0.03f;
  /// Time scales at or below this count as standing still.
  static constexpr float still_time_scale = 0.1f;
  /// The part of the growth after which the sound-led pop-in plays its hit.
  static constexpr float sound_hit_at = 0.1f;

  /// Growth over the pop-in; a straight rise unless set.
  vx::anim_curve curve{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
  float speed = 1;
  bool QuickSlideOnEnable = true;
  float initial_scale_factor = 0;
  float final_scale_factor = 1;
  std::vector<vx::ref<vx::game_object>> next_obj;
  bool is_sound_depended = false;
  vx::asset_ref<vx::audio_clip> hit_sound;
  vx::asset_ref<vx::prefab> sound_end_effect;
  float instantiate_z_pos = -22;

  float incrementStep = 0;
  bool once = false;
  bool first_time = true;
  vx::ref<vx::audio_source> sound_player;
  float sound_time = 0;
  vx::vec3 targetToReach;

  void start() override;
  void on_enable() override;
  void update() override;

 private:
  void reset(bool again);
  void grow();
  /// Whether the pop-in follows its sound: a missing or empty clip leaves it to its own speed.
  bool follows_sound() const;
};

}  // namespace game
