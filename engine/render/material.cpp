// Named material properties, with "_Color" standing for the main colour.
#include "engine/render/material.h"

namespace vx {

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
