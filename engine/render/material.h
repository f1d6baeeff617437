// A material: the shader it is drawn with, its main colour and texture, and named colour and number
// properties such as "_TintColor". Loaded once as a shared asset; a renderer changes only its own copy.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/math/vec.h"

namespace vx {

/// How a surface mixes with what is already drawn behind it.
enum class blend_mode {
  /// Covers what is behind and writes depth.
  opaque,
  /// Mixes by its alpha; drawn after the opaque surfaces, far to near, without writing depth.
  alpha,
  /// Adds its colour times its alpha (glows, flashes); drawn last, without writing depth.
  additive,
};

/// The mode named "opaque", "alpha" or "additive"; empty for any other name.
std::optional<blend_mode> blend_mode_from_name(std::string_view name);
/// The name of a mode, as blend_mode_from_name reads it.
std::string_view blend_mode_name(blend_mode mode);

/// Surface settings of a renderer. Textures are named, not loaded, until the render backend needs them.
/// Files: content/materials/<key>.json, referred to as "material:<key>".
class material : public asset {
 public:
  /// References to materials read "material:<key>".
  static constexpr const char* asset_kind = "material";
  /// The property name of the main colour.
  static constexpr std::string_view main_color_property = "_Color";

  /// Name of the shader the backend draws with.
  std::string shader = "Standard";
  /// The main colour, also reachable as the property "_Color".
  vx::color colour = vx::color::white();
  /// Name of the main texture ("units/camo" is texture:units/camo); empty for none, which draws white.
  std::string texture;
  /// How many times the texture repeats across the mesh's uv range, per axis (ground textures tile).
  vx::vec2 texture_scale{1, 1};
  /// Shift of the texture in uv units, applied after the scale.
  vx::vec2 texture_offset{0, 0};
  /// How the surface blends; unset picks alpha while the drawn colour is see-through, else opaque. Files
  /// with an ".../Additive" shader and no "blend" of their own are additive.
  std::optional<blend_mode> blend;
  /// Drawn in its own colour with no lighting (still fogged). Files with a "Particles/..." or "Unlit/..."
  /// shader and no "unlit" of their own are unlit.
  bool unlit = false;

  /// Sets a named colour property ("_Color" is the main colour).
  void set_color(std::string_view property, vx::color value);
  /// True when the named colour property has a value ("_Color" always has).
  bool has_color(std::string_view property) const;
  /// The named colour property, or `fallback` when it has not been set.
  vx::color get_color(std::string_view property, vx::color fallback = vx::color::clear()) const;

  /// Sets a named number property, e.g. "_Glossiness".
  void set_float(std::string_view property, float value);
  /// True when the named number property has a value.
  bool has_float(std::string_view property) const;
  /// The named number property, or `fallback` when it has not been set.
  float get_float(std::string_view property, float fallback = 0) const;

  /// The colour drawn: "_TintColor" when the material has it (particle-style materials fade through it),
  /// else the main colour.
  vx::color drawn_colour() const;
  /// The blend drawn with: `blend` when set, else alpha when drawn_colour() is see-through, else opaque.
  blend_mode drawn_blend() const;

  /// The named colours besides the main one, for the backend to upload.
  const std::map<std::string, vx::color, std::less<>>& named_colors() const { return colours_; }
  /// The named numbers, for the backend to upload.
  const std::map<std::string, float, std::less<>>& named_floats() const { return floats_; }

 private:
  std::map<std::string, vx::color, std::less<>> colours_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace vx
