// The scene-wide look of a runtime: the sky, the ambient light and the fog.
#pragma once
#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/render/material.h"

namespace vx {

/// How fog thickens with distance, with the mainstream engine's values.
enum class fog_mode { linear = 1, exponential = 2, exponential_squared = 3 };

/// The settings as plain data, with the defaults a new scene starts from.
struct render_settings_values {
  /// The material the sky is drawn with; empty clears to the camera's colour instead.
  asset_ref<vx::material> skybox;
  /// Light that reaches every surface from all around.
  vx::color ambient_light{0.2f, 0.2f, 0.2f, 1.0f};
  /// Multiplier on the ambient light.
  float ambient_intensity = 1;
  /// Whether fog is drawn at all.
  bool fog = false;
  vx::color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  /// Thickness for the exponential modes.
  float fog_density = 0.01f;
  vx::fog_mode fog_mode = vx::fog_mode::exponential_squared;
  /// Where linear fog begins and where it is complete, in world units from the camera.
  float fog_start_distance = 0;
  float fog_end_distance = 300;
};

/// Per-runtime service holding the render settings: `render_settings::current()` in game code.
class render_settings : public runtime_system, public render_settings_values {
 public:
  explicit render_settings(runtime& world);

  /// The settings of the current runtime, made on first use.
  static render_settings& current();
  /// The settings of `world`, made on first use.
  static render_settings& of(runtime& world);

  /// Back to the defaults (a scene load starts from them).
  void reset();
  /// Sky, ambient light and fog belong to a scene, so each new scene starts from the defaults.
  void scene_unloaded() override { reset(); }
  /// How much of the fog colour covers a surface `distance` units away: 0 none, 1 all; 0 with fog off.
  float fog_amount(float distance) const;
};

}  // namespace vx
