// Loading one hostile content file through the asset database, as the game loads its own: the kind on the
// input's first line says where the text lies ("prefab" -> prefabs/fuzz.json) and which loader reads it.
#pragma once
#include <memory>
#include <string_view>

#include "engine/content/asset_db.h"

namespace fuzz {

/// The asset read from `text` as a file of `kind` (one of the kinds `kinds` lists), or null when the kind
/// is none of them. Throws content_error as any load does.
std::shared_ptr<const vx::asset> load_as(vx::asset_db& db, std::string_view kind, std::string_view text,
                                         std::string_view kinds);

}  // namespace fuzz
