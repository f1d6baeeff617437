// Test suites read the source tree's content wherever their executable lives.
#include <filesystem>

#include "engine/content/asset_db.h"

namespace {

const bool chosen = [] {
  vx::asset_db::set_default_root(std::filesystem::path(VX_SOURCE_DIR) / "content");
  return true;
}();

}  // namespace
