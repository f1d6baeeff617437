/*
 * Turns pointer positions and values set from code into one stored number, and that number into
 * anchors for the fill and handle. Presses and drags run value_at and hand the result to
 * set_value, which set_normalized_value also uses. set_value stores through
 * set_value_without_notify, so the visuals are already placed when the bound calls and listeners
 * run. The direction is kept as content's text and parsed whenever it is needed.
 */
#include "engine/ui/ui_slider.h"

#include <cmath>

#include "engine/content/content_check.h"
#include "engine/core/game_object.h"
#include "engine/ui/detail/choice.h"
#include "engine/ui/rect_transform.h"

namespace vx {
namespace {

constexpr ui_detail::choice<slider_direction> directions[] = {{slider_direction::left_to_right, "left_to_right"},
                                                              {slider_direction::right_to_left, "right_to_left"},
                                                              {slider_direction::bottom_to_top, "bottom_to_top"},
                                                              {slider_direction::top_to_bottom, "top_to_bottom"}};

bool is_vertical(slider_direction d) {
  return d == slider_direction::bottom_to_top || d == slider_direction::top_to_bottom;
}
bool is_reversed(slider_direction d) {
  return d == slider_direction::right_to_left || d == slider_direction::top_to_bottom;
}
// Returns a reference so one helper can both read a point's coordinate and write an anchor's,
// leaving the other axis untouched.
float& along(vec2& v, bool vertical) { return vertical ? v.y : v.x; }

// Null when the child is unset, has no parent, or its parent carries no rect_transform, which lets
// measured_area move on to its next choice.
const rect_transform* parent_element(const ref<rect_transform>& child) {
  if (!child) return nullptr;
  vx::transform* parent = child->transform().parent();
  return parent ? parent->object().get_component<rect_transform>() : nullptr;
}

}  // namespace

// The bounds are sorted first because a range may run backwards: with min 10 and max 0, an input
// of 12 becomes 10. Rounding follows the clamp.
float ui_slider::constrained(float v) const {
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = clamp(v, lo, hi);
  return whole_numbers ? std::round(v) : v;
}

// Compares constrained values, not raw input, so a drag within one whole number stays silent: with
// whole_numbers set and 3 stored, 3.2 rounds back to 3 and nobody is called.
void ui_slider::set_value(float v) {
  float before = value();
  set_value_without_notify(v);
  float now = value();
  if (now == before) return;
  on_value_changed_calls().invoke(*this, "on_value_changed", message_arg(now));
  // Passes the value read before the bound calls ran, even if one of them has set the slider
  // again.
  on_value_changed.invoke(now);
}

void ui_slider::set_value_without_notify(float v) {
  value_ = constrained(v);
  place_visuals();
}

float ui_slider::normalized_value() const { return inverse_lerp(min_value, max_value, value()); }

// Keeps the bounds in their given order, so a backwards range from 10 to 0 turns 0.25 into 7.5.
void ui_slider::set_normalized_value(float t) { set_value(lerp(min_value, max_value, t)); }

slider_direction ui_slider::direction() const {
  // An unknown name in content falls back to left_to_right.
  return ui_detail::parse_choice(direction_, directions).value_or(slider_direction::left_to_right);
}

void ui_slider::set_direction(slider_direction d) {
  direction_ = ui_detail::choice_name(d, directions);
  place_visuals();
}

const rect_transform* ui_slider::measured_area() const {
  if (handle_area) return handle_area.get();
  if (const rect_transform* area = parent_element(handle_rect)) return area;
  if (const rect_transform* area = parent_element(fill_rect)) return area;
  return object().get_component<rect_transform>();
}

float ui_slider::value_at(vec2 screen_point) const {
  const rect_transform* area = measured_area();
  // With nothing to measure against, the current value comes back, so a press changes nothing.
  if (!area) return value();
  vec2 across = area->screen_rect().normalized(screen_point);
  // Clamping lets a drag past either edge select that end. For right_to_left over 0 to 10, a point
  // at 0.25 across becomes 0.75 and selects 7.5.
  float t = clamp01(along(across, is_vertical(direction())));
  if (is_reversed(direction())) t = 1 - t;
  return constrained(lerp(min_value, max_value, t));
}

void ui_slider::place_visuals() {
  slider_direction d = direction();
  bool vertical = is_vertical(d);
  float t = normalized_value();
  // The position is measured from the low end of the axis. A reversed slider at 0.25 puts the
  // handle at 0.75 and stretches the fill from 0.75 to 1.
  float at = is_reversed(d) ? 1 - t : t;
  if (rect_transform* fill = fill_rect.get()) {
    along(fill->anchor_min, vertical) = is_reversed(d) ? at : 0.0f;
    along(fill->anchor_max, vertical) = is_reversed(d) ? 1.0f : at;
  }
  if (rect_transform* handle = handle_rect.get()) {
    along(handle->anchor_min, vertical) = at;
    along(handle->anchor_max, vertical) = at;
  }
}

void ui_slider::awake() {
  ui_detail::checked_choice(*this, "direction", direction_, directions);
  // Content fills value_ directly through describe, bypassing the setters, so the loaded number is
  // constrained and drawn here.
  set_value_without_notify(value_);
}

void ui_slider::on_pointer_down(const pointer_event& e) {
  if (interactable) set_value(value_at(e.position));
}

void ui_slider::on_drag(const pointer_event& e) {
  if (interactable) set_value(value_at(e.position));
}

namespace {
// A change's bindings are checked when the content loads; the new value passes as a float.
void check_change_bindings(const content_check_context& c) { check_bound_calls(c, "on_value_changed", 0.0f); }
}  // namespace

void ui_slider::describe(type_builder<ui_slider>& t) {
  t.field<&ui_slider::min_value>("min_value")
      .field<&ui_slider::max_value>("max_value")
      .field<&ui_slider::whole_numbers>("whole_numbers")
      .field<&ui_slider::value_>("value")
      .field<&ui_slider::interactable>("interactable")
      .field<&ui_slider::direction_>("direction")
      .field<&ui_slider::fill_rect>("fill_rect")
      .field<&ui_slider::handle_rect>("handle_rect")
      .field<&ui_slider::handle_area>("handle_area")
      .field<&ui_slider::on_value_changed_targets>("on_value_changed_targets")
      .field<&ui_slider::on_value_changed_components>("on_value_changed_components")
      .field<&ui_slider::on_value_changed_operations>("on_value_changed_operations")
      .field<&ui_slider::on_value_changed_arg_kinds>("on_value_changed_arg_kinds")
      .field<&ui_slider::on_value_changed_args>("on_value_changed_args");
}

VX_REGISTER_COMPONENT(ui_slider)
[[maybe_unused]] static const bool vx_checked_ui_slider =
    (register_content_check(type_of<ui_slider>(), &check_change_bindings), true);

}  // namespace vx
