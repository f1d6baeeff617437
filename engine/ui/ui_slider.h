// A slider: a value between min_value and max_value, set by code or by pressing and dragging across its
// handle area, drawn by stretching a fill rectangle and moving a handle. Each change of the value makes the
// bound calls (see ui_event.h; content fields on_value_changed_targets, ...; arg kind "value" passes the new
// value) and then calls the C++ listeners with the new value.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace vx {

class rect_transform;

/// Which way the value grows across the handle area.
enum class slider_direction { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

class ui_slider : public behaviour, public pointer_down_handler, public drag_handler {
  VX_COMPONENT(ui_slider)
 public:
  /// The range; given backwards it still holds the value between the two.
  float min_value = 0;
  float max_value = 1;
  /// Rounds the value to whole numbers.
  bool whole_numbers = false;
  /// When false, presses and drags leave the value alone (code may still set it).
  bool interactable = true;
  /// Stretched from the start edge to the value (optional).
  ref<rect_transform> fill_rect;
  /// Placed at the value (optional).
  ref<rect_transform> handle_rect;
  /// The rectangle a pointer position is measured across; when unset, the handle's parent, else the
  /// fill's parent, else the slider itself.
  ref<rect_transform> handle_area;
  /// The bound calls of a change, as parallel lists (see ui_event.h).
  std::vector<ref<vx::game_object>> on_value_changed_targets;
  std::vector<std::string> on_value_changed_components;
  std::vector<std::string> on_value_changed_operations;
  std::vector<std::string> on_value_changed_arg_kinds;
  std::vector<std::string> on_value_changed_args;
  /// Called with the new value after the bound calls on every change.
  ui_callbacks<float> on_value_changed;

  /// The content-bound calls of a change, for adding calls from code.
  bound_calls on_value_changed_calls() {
    return {on_value_changed_targets, on_value_changed_components, on_value_changed_operations,
            on_value_changed_arg_kinds, on_value_changed_args};
  }

  /// Always within the range (either way round) and whole when whole_numbers is set.
  float value() const { return constrained(value_); }
  /// Sets the value (clamped and rounded); a change notifies the bound calls and listeners.
  void set_value(float v);
  /// Same without notifying anyone (for showing a stored setting).
  void set_value_without_notify(float v);
  /// The value as a fraction of the range, 0..1.
  float normalized_value() const;
  /// Sets the value at that fraction of the range, notifying on a change.
  void set_normalized_value(float t);
  /// The direction named in content ("left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom").
  slider_direction direction() const;
  void set_direction(slider_direction d);
  /// The value a pointer at that screen point selects.
  float value_at(vec2 screen_point) const;

  /// Checks the content's direction name and brings the value into range without notifying.
  void awake() override;
  /// Places the fill and handle for the current value.
  void on_enable() override { place_visuals(); }
  /// A press or drag sets the value under the pointer (when interactable).
  void on_pointer_down(const pointer_event& e) override;
  void on_drag(const pointer_event& e) override;

 private:
  float value_ = 0;
  std::string direction_ = "left_to_right";

  float constrained(float v) const;
  const rect_transform* measured_area() const;
  void place_visuals();
};

}  // namespace vx
