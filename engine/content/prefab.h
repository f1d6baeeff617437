// A prefab: an object tree read from a JSON file, validated once and kept in pre-resolved form so that
// instantiating it parses and looks up nothing.
//
// File format (one object tree):
//   {"name": "soldier", "tag": "Enemy", "layer": 8, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees), "scale": [1, 1, 1],   (all local)
//    "components": [{"type": "gun", "enabled": true, "damage": 10, "muzzle": "@muzzle"}],
//    "children": [{"name": "muzzle", ...}, {"prefab": "helmet", "name": "hat", "position": [0, 1.8, 0]}]}
// Field values: numbers, booleans, strings, [x, y] / [x, y, z] vectors, [r, g, b(, a)] or "#rrggbb(aa)"
// colours, [x, y, z] Euler degrees for rotations, arrays for lists, null for an empty reference or asset.
// References: "@path" names an object of the same file relative to the object holding the component
// ("@muzzle", "@muzzle/flash", "@..", "@." itself, "@/root/child" from the file's roots); for a transform
// field it means that object's transform; "@path:type" is the component of that type on it (a component
// field given just "@path" takes the first component there that fits); "prefab:name" another prefab and
// "kind:key" any other asset of the asset database.
// A nested instance {"prefab": "name", ...} copies that prefab's tree in place; it may override only
// "name", "tag", "active", "position", "rotation" and "scale" of the copied root. Paths from the outer file
// may reach into the copy ("@hat/visor").
// Siblings (and a scene's roots) need distinct names, so that every "@path" names one object, and a key
// appears once per JSON object. Limits far above real content: 256 levels of JSON nesting, 1,000
// components on an object, 50,000 objects in a file (nested copies included), 10,000 entries in a list.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/template_tree.h"
#include "engine/core/asset.h"

namespace vx {

class asset_db;

class prefab final : public asset {
 public:
  static constexpr const char* asset_kind = "prefab";

  /// Parses and validates prefab text; `file` names it in errors, `default_name` names a root without
  /// "name". Nested prefabs and assets load through `db`. Throws content_error.
  static std::shared_ptr<prefab> parse(std::string_view json_text, const std::string& file, asset_db& db,
                                       const std::string& default_name = "GameObject");

  explicit prefab(template_tree tree) : tree_(std::move(tree)) {}

  /// The pre-resolved objects; the root is objects[0].
  const template_tree& tree() const { return tree_; }
  /// The name the root object gets.
  const std::string& root_name() const { return tree_.objects.front().name; }
  size_t object_count() const { return tree_.objects.size(); }

 private:
  template_tree tree_;
};

}  // namespace vx
