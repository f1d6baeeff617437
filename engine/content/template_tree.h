// The loaded form of a prefab or scene: a flat list of object templates whose component types, field
// descriptions, values and references were all resolved when the file was read, so building objects from it
// parses nothing and looks nothing up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component_type.h"
#include "engine/core/name.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

/// A reference to an object of the same tree (by index) or to one of its components (by flat index over
/// all components of the tree); `object` -1 is the empty reference.
struct tree_ref {
  int32_t object = -1;
  int32_t component = -1;
};

/// One decoded field value; which alternative it holds follows from the field's value_kind.
struct field_value {
  using list = std::vector<field_value>;
  std::variant<bool, int, float, std::string, vec2, vec3, color, quat, tree_ref, std::shared_ptr<const asset>, list>
      data;
};

/// A value to store into one field of a new component.
struct field_assignment {
  const field_desc* field = nullptr;
  field_value value;
};

/// A component to add: its type, whether it starts enabled, and the fields the file set.
struct component_template {
  const component_type* type = nullptr;
  bool enabled = true;
  std::vector<field_assignment> fields;
};

/// One object: its own settings, its local pose, its parent in the tree and its components.
struct object_template {
  std::string name = "GameObject";
  vx::name tag;
  int layer = 0;
  bool active = true;
  /// Index of the parent in the tree's list, -1 for a root.
  int32_t parent = -1;
  vec3 position;
  quat rotation;
  vec3 scale = vec3::one();
  /// Flat index of this object's first component over the whole tree.
  int32_t first_component = 0;
  std::vector<component_template> components;
};

/// Objects in creation order (every parent before its children, subtrees contiguous) and the roots.
struct template_tree {
  std::vector<object_template> objects;
  std::vector<int32_t> roots;
  int32_t component_count = 0;
};

}  // namespace vx
