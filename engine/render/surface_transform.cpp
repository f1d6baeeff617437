// World and normal matrices of drawn surfaces.
#include "engine/render/surface_transform.h"

#include <cmath>

#include "engine/core/transform.h"

namespace vx {
namespace {

vec3 column(const mat4& m, int c) { return {m(0, c), m(1, c), m(2, c)}; }

}  // namespace

mat4 world_matrix(const transform& t) {
  mat4 m = trs(t.local_position(), t.local_rotation(), t.local_scale());
  for (const transform* p = t.parent(); p; p = p->parent())
    m = trs(p->local_position(), p->local_rotation(), p->local_scale()) * m;
  return m;
}

// The inverse of a 3x3 has the cross products of its columns over the determinant as rows, so its
// transpose has them as columns.
normal_basis normal_matrix(const mat4& model) {
  const vec3 a0 = column(model, 0), a1 = column(model, 1), a2 = column(model, 2);
  const vec3 c0 = cross(a1, a2), c1 = cross(a2, a0), c2 = cross(a0, a1);
  const float det = dot(a0, c0);
  const float k = std::fabs(det) > 1e-20f ? 1.0f / det : 1.0f;
  return {{c0 * k, c1 * k, c2 * k}, det < 0};
}

}  // namespace vx
