// The root of a UI tree: lays its elements out in a reference resolution scaled to the screen, and says
// in which order whole trees are drawn and hit.
//
// Scaling ("scale with screen size", match 0.5): the scale factor blends the width ratio and the height
// ratio logarithmically, scale = (screen_w / ref_w)^(1 - match) * (screen_h / ref_h)^match. With match 0.5
// that is the geometric mean: 1280x720 gives 1, 1920x1080 gives 1.5, 2560x1080 gives sqrt(2 * 1.5) ~ 1.73.
// The canvas then spans the screen size divided by the scale, in canvas units, so a wider screen gets a
// wider canvas and elements anchored to its edges follow them.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/ui/rect.h"

namespace vx {

/// The resolution UI content is authored in, unless a canvas says otherwise.
inline constexpr vec2 default_reference_resolution{1280, 720};
/// The width/height blend of the default canvas scaling.
inline constexpr float default_canvas_match = 0.5f;

/// The scale factor of "scale with screen size" for that screen, reference resolution and match.
float canvas_scale(vec2 screen_size, vec2 reference_resolution, float match);
/// The current screen size in pixels.
vec2 screen_size();

class canvas : public behaviour {
  VX_COMPONENT(canvas)
 public:
  /// The layout resolution UI content is authored in.
  vec2 reference_resolution = default_reference_resolution;
  /// 0 follows the width ratio, 1 the height ratio; in between blends them.
  float match = default_canvas_match;
  /// Canvases with a higher order are drawn later, so they lie on top and are hit first.
  int sort_order = 0;

  /// Screen pixels per canvas unit for the current screen.
  float scale_factor() const;
  /// The canvas size in canvas units (the screen size divided by the scale factor).
  vec2 size() const;
  /// The whole canvas in canvas units, origin at the bottom left.
  rect canvas_rect() const { return {{0, 0}, size()}; }
  /// A canvas under another canvas is laid out as an ordinary element of the outer one.
  bool is_root() const;

  /// The event system hit-tests and the renderer draws a canvas only while it is enabled.
  void on_enable() override;
  void on_disable() override;
};

}  // namespace vx
