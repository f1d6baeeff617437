// The material and mesh loaders of the asset database.
#include "engine/render/render_assets.h"

#include "engine/render/detail/asset_files.h"
#include "engine/render/detail/primitives.h"

namespace vx {
namespace {

std::shared_ptr<asset> load_material(asset_db& db, const std::string& key) {
  const std::string file = "materials/" + key + ".json";
  return render_detail::parse_material(db.read_text(file), file);
}

std::shared_ptr<asset> load_mesh(asset_db& db, const std::string& key) {
  static constexpr std::string_view built_in = "primitive/";
  if (key.starts_with(built_in)) {
    auto kind = primitive_from_name(std::string_view(key).substr(built_in.size()));
    if (!kind)
      throw missing_asset(std::string(mesh::asset_kind) + ":" + key, "", "",
                          "no such built-in shape (cube, sphere, capsule, cylinder, plane or quad)");
    return render_detail::shared_primitive(*kind);
  }
  const std::string file = "meshes/" + key + ".json";
  return render_detail::parse_mesh(db.read_text(file), file);
}

}  // namespace

void register_render_assets(asset_db& db) {
  db.register_loader(material::asset_kind, &load_material);
  db.register_loader(mesh::asset_kind, &load_mesh);
}

VX_ASSET_LOADER(material::asset_kind, &load_material)
VX_ASSET_LOADER(mesh::asset_kind, &load_mesh)

}  // namespace vx
