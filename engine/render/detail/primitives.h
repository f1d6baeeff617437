// Internal: the process-wide built-in shapes, shared with the mesh loader so "mesh:primitive/cube" and
// mesh::primitive(cube) are the same object.
#pragma once
#include <memory>

#include "engine/render/mesh.h"

namespace vx::render_detail {

/// The built-in shape at a level of detail, made on first use of any of them.
std::shared_ptr<mesh> shared_primitive(primitive_kind kind, primitive_detail detail = primitive_detail::full);

}  // namespace vx::render_detail
