// Dresses the level at start: sky box, ambient light, directional light colour and fog, chosen at random
// or by a per-level sequence.
#pragma once
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace game {

/// On the mission scene. `start_effects_type` and `fog_value` hold the values of the enumerations below
/// (content sets them as numbers).
class env_start_meta : public vx::behaviour {
  VX_COMPONENT(env_start_meta)

 public:
  /// How the sky index is chosen.
  enum start_effects { random = 0, random_after = 1, public_seq = 2, seq = 3 };
  /// Whether fog is drawn.
  enum fog_checker { use_fog = 0, no_fog = 1 };

  /// The sky boxes to choose from.
  std::vector<vx::asset_ref<vx::material>> skyboxes;
  /// Ambient (and fog, and light) colour per sky box index.
  std::vector<vx::color> ambient_color;
  /// Sky index per level number; -1 keeps the random one.
  std::vector<int> public_seq_array;
  /// With `random_after`, levels up to this one use `public_seq_array`, later ones a random sky.
  int random_after_no = 0;
  /// One of start_effects.
  int start_effects_type = random;
  /// Lower end of the fog density drawn.
  float fog_intial_value = 0.002f;
  /// Upper end of the fog density drawn.
  float fog_final_value = 0.003f;
  /// One of fog_checker.
  int fog_value = use_fog;
  /// The directional light tinted with the sky's colour; optional.
  vx::ref<vx::light> dir_light;

  /// Chooses and applies the level's sky, light and fog.
  void start() override;
  /// Draws the fog density again (colour unchanged) when fog is in use.
  void fog_settings();

 private:
  bool has_sequence_entry(int level) const;
  const vx::color* colour_at(int sky) const;
  void apply_sky_and_ambient(int sky);
  void apply_fog(int sky);
  void fog_tail(int sky);
};

}  // namespace game
