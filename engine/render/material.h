// A material: the shader it is drawn with, its main colour and texture, and named colour and number
// properties such as "_TintColor". Loaded once as a shared asset; a renderer changes only its own copy.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/math/vec.h"

namespace vx {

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
  /// Name of the main texture; empty for none.
  std::string texture;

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

  /// The named colours besides the main one, for the backend to upload.
  const std::map<std::string, vx::color, std::less<>>& named_colors() const { return colours_; }
  /// The named numbers, for the backend to upload.
  const std::map<std::string, float, std::less<>>& named_floats() const { return floats_; }

 private:
  std::map<std::string, vx::color, std::less<>> colours_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace vx
