// The order UI elements are drawn in: canvases by sort order, and inside a canvas each element before its
// children and children in sibling order, so whatever is drawn later lies on top (and is hit first).
#pragma once
#include <vector>

namespace vx {

class canvas;
class rect_transform;

/// The active elements of a canvas's tree (the canvas object itself included when it has a
/// rect_transform), back to front. Inactive subtrees are left out.
std::vector<rect_transform*> elements_back_to_front(const canvas& root);

}  // namespace vx
