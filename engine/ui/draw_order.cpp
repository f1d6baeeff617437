/*
 * Flattens a canvas's object tree, parents before children, into its drawing order.
 */
#include "engine/ui/draw_order.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace vx {
namespace {

void collect(const game_object& o, std::vector<rect_transform*>& out) {
  if (!o.active_in_hierarchy()) return;
  if (auto* element = o.get_component<rect_transform>()) out.push_back(element);
  // Children are visited even when this object has no rect_transform, so elements below a plain
  // grouping object are still found.
  for (vx::transform* child : o.transform().children()) collect(child->object(), out);
}

}  // namespace

std::vector<rect_transform*> elements_back_to_front(const canvas& root) {
  std::vector<rect_transform*> out;
  collect(root.object(), out);
  return out;
}

}  // namespace vx
