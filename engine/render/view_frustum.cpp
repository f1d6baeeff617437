// View volume planes from a clip-space matrix: each side of the -1..1 cube is the sum or difference of
// the matrix's last row with one of the others.
#include "engine/render/view_frustum.h"

#include <cmath>

namespace vx {

view_frustum::view_frustum(const mat4& vp) {
  auto row = [&vp](int r) { return vec4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
  const vec4 w = row(3);
  int n = 0;
  for (int axis = 0; axis < 3; ++axis) {
    planes_[n++] = w + row(axis);
    planes_[n++] = w - row(axis);
  }
  for (vec4& p : planes_) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length > 0) p = p * (1.0f / length);
  }
}

bool view_frustum::may_see(vec3 c, float radius) const {
  for (const vec4& p : planes_)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  return true;
}

}  // namespace vx
