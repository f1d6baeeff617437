// A material: main colour, main texture and named colour properties such as "_TintColor". Loaded as a
// shared asset; each renderer works on its own copy.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/math/vec.h"

namespace vx {

/// Surface settings of a renderer. Textures are named, not loaded, until the renderer backend needs them.
struct material : asset {
  /// References to materials read "material:<key>".
  static constexpr const char* asset_kind = "material";

  /// The main colour.
  vx::color colour = vx::color::white();
  /// Name of the main texture; empty for none.
  std::string texture;
  /// Named colour properties, e.g. "_TintColor".
  std::map<std::string, vx::color, std::less<>> colours;

  /// Sets a named colour property.
  void set_color(std::string_view property, vx::color value) { colours.insert_or_assign(std::string(property), value); }
  /// True when the named colour property has been set.
  bool has_color(std::string_view property) const { return colours.find(property) != colours.end(); }
  /// The named colour property, or `fallback` when it has not been set.
  vx::color get_color(std::string_view property, vx::color fallback = vx::color::clear()) const {
    auto it = colours.find(property);
    return it == colours.end() ? fallback : it->second;
  }
};

}  // namespace vx
