// Hooks the render assets into an asset database: "material:<key>" from content/materials/<key>.json and
// "mesh:<key>" from content/meshes/<key>.json ("mesh:primitive/<name>" being a built-in shape).
#pragma once
#include "engine/content/asset_db.h"

namespace vx {

/// Installs the material and mesh loaders on `db` (call once for each database made).
void register_render_assets(asset_db& db);

}  // namespace vx
