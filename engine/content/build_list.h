// The list of scenes a build ships: their names and, by their order, their build indices.
#pragma once
#include <string>

namespace vx {

class asset_db;
class scene_manager;

/// Registers every scene listed in `list_file` (below the content directory), e.g.
///   {"scenes": [{"name": "main_menu", "file": "scenes/main_menu.json"}, ...]}
/// The position in the list is the build index. A malformed list throws content_error naming the entry.
void register_build_scenes(scene_manager& scenes, asset_db& db, const std::string& list_file = "scenes/build.json");

}  // namespace vx
