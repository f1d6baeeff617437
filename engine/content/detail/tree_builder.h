// Internal: building live objects from a template tree (prefab instantiation and scene loads share it).
#pragma once
#include <vector>

#include "engine/content/template_tree.h"

namespace vx {
class component;
class game_object;
class runtime;
class transform;
}  // namespace vx

namespace vx::content_detail {

/// Where a tree's roots go and, when `set_pose`, the world pose that replaces the first root's own.
struct build_target {
  vx::transform* parent = nullptr;
  bool set_pose = false;
  vec3 position;
  quat rotation;
};

/// The objects and components a tree's references point at, indexed like the tree.
struct made_tree {
  std::vector<game_object*> objects;
  std::vector<component*> components;
};

/// Stores a decoded value into a field, pointing its references at the objects of `made`.
void store_value(const value_desc& desc, void* field, const field_value& v, const made_tree& made);

/// Creates every object and component of `tree`, stores every field, then runs awake and on_enable on
/// every active component before returning the roots in order.
std::vector<game_object*> build_tree(runtime& world, const template_tree& tree, const build_target& where);

}  // namespace vx::content_detail
