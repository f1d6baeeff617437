// Named material properties, with "_Color" standing for the main colour.
#include "engine/render/material.h"

#include <array>

namespace vx {
namespace {

// Positions must match the blend_mode values, because the two functions below cast between index
// and mode; reordering one side alone would swap modes.
constexpr std::array<std::string_view, 3> blend_names = {"opaque", "alpha", "additive"};
constexpr std::string_view tint_property = "_TintColor";

}  // namespace

// The match is exact, so "Alpha" gives an empty result.
std::optional<blend_mode> blend_mode_from_name(std::string_view name) {
  for (size_t i = 0; i < blend_names.size(); ++i)
    if (blend_names[i] == name) return static_cast<blend_mode>(i);
  return std::nullopt;
}

std::string_view blend_mode_name(blend_mode mode) { return blend_names[static_cast<size_t>(mode)]; }

// A "_TintColor" entry, when set, replaces the main colour for drawing; the two are not
// multiplied.
vx::color material::drawn_colour() const { return get_color(tint_property, colour); }

// An explicit mode wins. Otherwise the drawn colour decides, so a tint with alpha 0.5 blends even
// if the main colour is opaque; additive is never inferred.
blend_mode material::drawn_blend() const {
  if (blend) return *blend;
  return drawn_colour().a < 1 ? blend_mode::alpha : blend_mode::opaque;
}

// The main colour lives in its own field and never enters the map, which is why the two lookups
// below test for its name first.
void material::set_color(std::string_view property, vx::color value) {
  if (property == main_color_property)
    colour = value;
  else
    colours_.insert_or_assign(std::string(property), value);
}

bool material::has_color(std::string_view property) const {
  return property == main_color_property || colours_.find(property) != colours_.end();
}

vx::color material::get_color(std::string_view property, vx::color fallback) const {
  // The main colour always exists, so the fallback is ignored here.
  if (property == main_color_property) return colour;
  auto it = colours_.find(property);
  return it == colours_.end() ? fallback : it->second;
}

void material::set_float(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
}

bool material::has_float(std::string_view property) const { return floats_.find(property) != floats_.end(); }

float material::get_float(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace vx
