// Where a UI element sits: anchors into its parent's rectangle, a pivot, an offset and a size, all in
// the canvas's reference units (1280x720 by default), turned into screen pixels through the canvas scale.
//
// Layout rule (per axis): the anchors pick two points of the parent's rectangle, parent.min + parent.size *
// anchor_min and ... * anchor_max; the element's size is their distance plus size_delta; its pivot sits at
// the pivot-weighted point between them plus anchored_position. With both anchors equal the element has a
// fixed size_delta size; with anchors 0 and 1 it stretches and size_delta grows or shrinks it. The
// object's local scale (x, y) scales the element and its children about the pivot; rotation is only
// drawn, it does not change the rectangle used for layout and hit tests. The root canvas fills the screen.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/ui/rect.h"

namespace vx {

class canvas;

class rect_transform : public behaviour {
  VX_COMPONENT(rect_transform)
 public:
  /// Fractions of the parent rectangle; (0.5, 0.5) for both centres the element.
  vec2 anchor_min{0.5f, 0.5f};
  vec2 anchor_max{0.5f, 0.5f};
  /// The element's own reference point, as a fraction of its size: (0, 0) lower left, (1, 1) upper right.
  vec2 pivot{0.5f, 0.5f};
  /// The pivot's offset from the anchors' reference point, in canvas units.
  vec2 anchored_position;
  /// Size beyond the distance between the anchors, in canvas units.
  vec2 size_delta{100, 100};

  /// The element in its own space: the pivot at the origin, canvas units, unscaled.
  rect local_rect() const;
  /// The element in canvas units from the canvas's lower-left corner.
  rect canvas_rect() const;
  /// The element in screen pixels, origin at the bottom left.
  rect screen_rect() const;
  /// Whether a screen point (pixels) lies on the element.
  bool contains(vec2 screen_point) const { return screen_rect().contains(screen_point); }
  /// The outermost canvas above (or on) this element, or null when it is not under a canvas; an
  /// element without a canvas is laid out against the screen with the default canvas scaling.
  vx::canvas* root_canvas() const;
  /// Screen pixels per canvas unit for this element.
  float scale_factor() const;
};

}  // namespace vx
