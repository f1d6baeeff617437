/*
 * Joins parsing to the asset type: the text becomes a validated tree, which the new shared prefab
 * then owns.
 */
#include "engine/content/prefab.h"

#include "engine/content/detail/tree_parser.h"

namespace vx {

std::shared_ptr<prefab> prefab::parse(std::string_view json_text, const std::string& file, asset_db& db,
                                      const std::string& default_name) {
  return std::make_shared<prefab>(content_detail::read_prefab_tree(json_text, file, default_name, db));
}

}  // namespace vx
