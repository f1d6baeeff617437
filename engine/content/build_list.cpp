/*
 * Reads the scene list as JSON, checks its shape, and registers its entries in order, counting the
 * build index up from 0.
 */
#include "engine/content/build_list.h"

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/json_text.h"
#include "engine/content/scene_manager.h"

namespace vx {

void register_build_scenes(scene_manager& scenes, asset_db& db, const std::string& list_file) {
  nlohmann::json list = content_detail::parse_json(db.read_text(list_file), list_file);
  if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
    throw content_error(list_file, "", "scenes", "expected an object with an array \"scenes\"");
  int index = 0;
  for (const nlohmann::json& entry : list["scenes"]) {
    // Location for the error: a bad second entry is reported as "scenes[1]".
    std::string where = "scenes[" + std::to_string(index) + "]";
    // contains() must precede operator[], which on a const value requires the key to be there.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("file") ||
        !entry["file"].is_string())
      throw content_error(list_file, "", where, "expected {\"name\": \"...\", \"file\": \"...\"}");
    scenes.register_scene(entry["name"].get<std::string>(), index, entry["file"].get<std::string>());
    ++index;
  }
}

}  // namespace vx
