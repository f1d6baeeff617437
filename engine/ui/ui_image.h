// A coloured, optionally textured rectangle that can be partly filled: bars fill horizontally or
// vertically, dials fill radially (radial360, from an origin edge, clockwise or not).
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/ui/rect.h"

namespace vx {

/// How much of the image is drawn when fill_amount is below 1.
enum class image_fill { none, horizontal, vertical, radial360 };

/// The drawn part of a radial fill: angles in degrees, counter-clockwise from the +x axis (y up).
struct radial_fill {
  float start_degrees;
  /// 360 * fill_amount; negative for a clockwise fill.
  float sweep_degrees;
};

class ui_image : public behaviour {
  VX_COMPONENT(ui_image)
 public:
  /// Multiplies the sprite (or is the colour of a plain rectangle); content field "color".
  vx::color tint = vx::color::white();
  /// The sprite's name; empty draws a plain rectangle.
  std::string sprite;
  /// Whether the image catches pointer presses (and so blocks what lies beneath).
  bool raycast_target = true;
  /// horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fill_origin = 0;
  /// Radial fills only.
  bool fill_clockwise = true;
  /// Draws the sprite at its own width-to-height ratio, as large as fits and centred in the rectangle
  /// (a square scope view stays square on a wide screen); plain rectangles ignore it.
  bool preserve_aspect = false;

  /// 0..1, however it was set.
  float fill_amount() const { return clamp01(fill_amount_); }
  /// Stores the amount clamped to 0..1.
  void set_fill_amount(float amount) { fill_amount_ = clamp01(amount); }
  /// The fill method named in content ("none", "horizontal", "vertical", "radial360").
  image_fill fill_method() const;
  /// Stores the method under its content name.
  void set_fill_method(image_fill method);

  /// For horizontal and vertical fills the drawn part of the screen rectangle; else all of it.
  rect filled_screen_rect() const;
  /// The same rule applied to any rectangle (the renderer passes the aspect-fitted one).
  rect filled_rect(rect r) const;
  /// Where a radial fill starts and how far it sweeps.
  radial_fill radial() const;

  /// Reports a fill method name content got wrong.
  void awake() override;

 private:
  float fill_amount_ = 1;
  std::string fill_method_ = "none";
};

}  // namespace vx
