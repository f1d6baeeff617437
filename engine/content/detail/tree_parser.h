// Internal: reading prefab and scene files into pre-resolved template trees, validating every type,
// field, value and reference on the way.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/content/template_tree.h"

namespace vx {
class asset_db;
}

namespace vx::content_detail {

// Limits far above any file we write, so content asking for absurd amounts fails at once with a clear
// error instead of stalling the load.
/// Objects in one file, counting those its nested prefabs copy in.
inline constexpr size_t max_objects_per_file = 50'000;
/// Components on one object.
inline constexpr size_t max_components_per_object = 1'000;

/// Reads a prefab file (one object tree); `default_name` names a root without "name". Throws content_error.
template_tree read_prefab_tree(std::string_view text, const std::string& file, const std::string& default_name,
                               asset_db& db);
/// Reads a scene file {"name": "...", "objects": [...]}. Throws content_error.
template_tree read_scene_tree(std::string_view text, const std::string& file, asset_db& db);

}  // namespace vx::content_detail
