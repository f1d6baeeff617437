// Internal: reading material and mesh files. Errors are content_error naming the file and the key.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vx::render_detail {

/// A material from the text of `file`:
/// {"shader": "Unlit", "color": [r, g, b(, a)], "texture": "name", "texture_scale": [x, y], "texture_offset": [x, y],
///  "blend": "opaque" | "alpha" | "additive", "unlit": true, "colors": {"_TintColor": ...}, "floats": {...}}.
/// Colours read like prefab colours: [r, g, b], [r, g, b, a] or "#rrggbb(aa)". Every key is optional; an
/// ".../Additive" shader defaults to additive blending and a "Particles/..." or "Unlit/..." one to unlit.
std::shared_ptr<material> parse_material(std::string_view text, const std::string& file);

/// A mesh from the text of `file`:
/// {"vertices": [[x, y, z], ...], "triangles": [i, ...], "normals": [[x, y, z], ...], "uvs": [[u, v], ...],
///  "colors": [colour, ...]} with colours as in materials.
/// Normals are worked out from the triangles when the file has none.
std::shared_ptr<mesh> parse_mesh(std::string_view text, const std::string& file);

}  // namespace vx::render_detail
