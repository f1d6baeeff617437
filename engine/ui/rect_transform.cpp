/*
 * Computes a UI element's rectangle by recursion up the transform chain: root_of picks the space
 * and its scale, frame_of derives each object's frame from its parent's, and mapped turns the last
 * frame into canvas units or pixels. Nothing is cached, so each query walks the ancestors again
 * and sees their current values.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace vx {
namespace {

/// The space a UI tree is laid out in: the root canvas (or the screen when there is none).
struct layout_root {
  const game_object* object = nullptr;
  vec2 size;
  float scale = 1;
};

/// An element's rectangle in its own space and how that space maps into canvas units.
struct layout_frame {
  rect local;
  vec2 origin;
  vec2 scale{1, 1};

  vec2 to_canvas(vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
};

layout_root root_of(const rect_transform& element) {
  // Both branches keep size * scale equal to the covered pixels. Without a canvas, a 1920x1080
  // screen at scale 2 is laid out as 960x540 units.
  if (canvas* c = element.root_canvas()) return {&c->object(), c->size(), c->scale_factor()};
  float scale = canvas_scale(screen_size(), default_reference_resolution, default_canvas_match);
  return {nullptr, screen_size() / scale, scale};
}

layout_frame frame_of(const game_object& o, const layout_root& root) {
  layout_frame whole{{{0, 0}, root.size}, {0, 0}, {1, 1}};
  // Ends the recursion at the root canvas, whose own anchors and scale are ignored. With no
  // canvas, root.object is null and the recursion ends at the object without a parent.
  if (&o == root.object) return whole;
  vx::transform* parent_transform = o.transform().parent();
  layout_frame parent = parent_transform ? frame_of(parent_transform->object(), root) : whole;
  const auto* element = o.get_component<rect_transform>();
  if (!element) return parent;  // a plain object inside a UI tree passes its parent's rectangle through

  rect p = parent.local;
  // On one axis, a parent of 0..200 with anchors 0 and 1, size_delta -20 and pivot 0.5 gives from
  // 0, to 200, size 180 and the pivot at 100, so the element covers 10..190.
  vec2 from{p.min.x + p.width() * element->anchor_min.x, p.min.y + p.height() * element->anchor_min.y};
  vec2 to{p.min.x + p.width() * element->anchor_max.x, p.min.y + p.height() * element->anchor_max.y};
  vec2 size = to - from + element->size_delta;
  vec2 pivot = element->pivot;
  vec2 pivot_in_parent =
      vec2{lerp_unclamped(from.x, to.x, pivot.x), lerp_unclamped(from.y, to.y, pivot.y)} + element->anchored_position;
  // The pivot becomes the local origin, so the element's scale leaves that point in place. The
  // scale goes only into the frame, while children's anchors read the unscaled rectangle.
  vec2 low{-size.x * pivot.x, -size.y * pivot.y};
  vec3 own_scale = o.transform().local_scale();
  return {{low, low + size},
          parent.to_canvas(pivot_in_parent),
          {parent.scale.x * own_scale.x, parent.scale.y * own_scale.y}};
}

/// The frame's rectangle in canvas units times `scale`.
rect mapped(const layout_frame& f, float scale) {
  // A negative scale swaps the corners, so they are sorted again; rect::contains would reject
  // every point if min exceeded max.
  vec2 a = f.to_canvas(f.local.min) * scale, b = f.to_canvas(f.local.max) * scale;
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

rect rect_transform::local_rect() const { return frame_of(object(), root_of(*this)).local; }

rect rect_transform::canvas_rect() const { return mapped(frame_of(object(), root_of(*this)), 1); }

rect rect_transform::screen_rect() const {
  layout_root root = root_of(*this);
  return mapped(frame_of(object(), root), root.scale);
}

vx::canvas* rect_transform::root_canvas() const {
  vx::canvas* found = nullptr;
  for (const vx::transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->object().get_component<vx::canvas>()) found = c;
  // The walk goes on after a match, so for nested canvases the outermost one wins.
  return found;
}

float rect_transform::scale_factor() const { return root_of(*this).scale; }

void rect_transform::describe(type_builder<rect_transform>& t) {
  t.field<&rect_transform::anchor_min>("anchor_min")
      .field<&rect_transform::anchor_max>("anchor_max")
      .field<&rect_transform::pivot>("pivot")
      .field<&rect_transform::anchored_position>("anchored_position")
      .field<&rect_transform::size_delta>("size_delta");
}

VX_REGISTER_COMPONENT(rect_transform)

}  // namespace vx
