/*
 * Clones an object tree in two passes inside one build scope. The first creates the copies,
 * parents first, and records which copy stands for which original object, transform and component.
 * The second copies the reflected fields and uses that record to redirect references. Only after
 * the scope has closed is the finished tree awakened, so no component wakes up to half-copied
 * fields.
 */
#include "engine/content/clone.h"

#include <unordered_map>

#include "engine/content/asset_db.h"
#include "engine/content/detail/ref_slot.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace vx {
namespace {

using remap = std::unordered_map<const object_base*, object_base*>;

// Where the root copy goes; position and rotation are read only when set_pose is true.
struct clone_pose {
  vx::transform* parent = nullptr;
  bool set_pose = false;
  vec3 position;
  quat rotation;
};

// Which field is being copied, spelled out only when something has to be reported.
struct field_site {
  const component& owner;
  const field_desc& field;
  std::string text() const { return owner.type().name + "." + field.name + " on \"" + owner.object().name() + "\""; }
};

// Both pointers must address a value of the type that `desc.kind` names, since the casts check
// nothing.
void copy_value(const value_desc& desc, void* to, void* from, const remap& moved, const field_site& where) {
  switch (desc.kind) {
    case value_kind::boolean: *static_cast<bool*>(to) = *static_cast<const bool*>(from); break;
    case value_kind::integer: *static_cast<int*>(to) = *static_cast<const int*>(from); break;
    case value_kind::real: *static_cast<float*>(to) = *static_cast<const float*>(from); break;
    case value_kind::text: *static_cast<std::string*>(to) = *static_cast<const std::string*>(from); break;
    case value_kind::vec2: *static_cast<vec2*>(to) = *static_cast<const vec2*>(from); break;
    case value_kind::vec3: *static_cast<vec3*>(to) = *static_cast<const vec3*>(from); break;
    case value_kind::color: *static_cast<color*>(to) = *static_cast<const color*>(from); break;
    case value_kind::quat: *static_cast<quat*>(to) = *static_cast<const quat*>(from); break;
    case value_kind::object_ref:
    case value_kind::transform_ref:
    case value_kind::component_ref: {
      // A target found in `moved` lies in the cloned tree and is swapped for its copy; a null or
      // outside target is not in the map and is stored as it is.
      object_base* target = content_detail::read_ref(from);
      auto inside = moved.find(target);
      content_detail::store_ref(to, inside == moved.end() ? target : inside->second);
      break;
    }
    case value_kind::asset: desc.copy_asset(to, from); break;
    case value_kind::list: {
      size_t n = desc.size(from);
      // The list is sized first so that at(to, i) has an element to write to; elements that are
      // lists themselves recurse.
      desc.resize(to, n);
      for (size_t i = 0; i < n; ++i) copy_value(*desc.element, desc.at(to, i), desc.at(from, i), moved, where);
      break;
    }
    case value_kind::curve:
      log_error("instantiate: " + where.text() + " is a curve, which cannot be copied yet");
      break;
  }
}

// Lists an object before its children; clone_tree relies on that to find a parent's copy.
void collect(const game_object& o, std::vector<const game_object*>& out) {
  out.push_back(&o);
  for (const vx::transform* child : o.transform().children()) collect(child->object(), out);
}

game_object& clone_tree(runtime& world, const game_object& original, const clone_pose& pose) {
  std::vector<const game_object*> order;
  // The list is complete before any copy is made, so cloning a tree under one of its own objects
  // does not walk into the new copies.
  collect(original, order);
  remap moved;
  std::vector<game_object*> copies;
  copies.reserve(order.size());
  {
    runtime::build_scope suspended(world);
    for (const game_object* o : order) {
      // The root goes under the requested parent, not the original's; at() finds the others
      // because their parents were copied earlier.
      vx::transform* parent =
          o == &original ? pose.parent
                         : &static_cast<game_object*>(moved.at(&o->transform().parent()->object()))->transform();
      game_object& copy = world.create_object(o->name(), parent);
      copies.push_back(&copy);
      moved[o] = &copy;
      // The object, its transform and its components get entries of their own, as a reference
      // field may point at any of them.
      moved[&o->transform()] = &copy.transform();
      copy.set_tag(o->tag());
      copy.set_layer(o->layer());
      copy.transform().set_local_position(o->transform().local_position());
      copy.transform().set_local_rotation(o->transform().local_rotation());
      copy.transform().set_local_scale(o->transform().local_scale());
      for (const auto& c : o->components()) {
        component& added = copy.add_component(c->type());
        if (!c->enabled()) added.set_enabled(false);
        moved[c.get()] = &added;
      }
    }
    game_object& root = *copies.front();
    // Example with unrotated, unscaled parents: an original at local x 1 under a parent at x 10
    // stands at x 11. Cloned without a parent it is put at x 11; cloned under a parent at x 20 it
    // keeps local x 1, the value copied above, and stands at x 21.
    if (pose.set_pose)
      root.transform().set_position_and_rotation(pose.position, pose.rotation);
    else if (!pose.parent)
      root.transform().set_position_and_rotation(original.transform().position(), original.transform().rotation());
    // Runs after all copies exist, because a field may refer to an object that comes later in the
    // tree.
    for (size_t i = 0; i < order.size(); ++i) {
      const auto& from = order[i]->components();
      const auto& to = copies[i]->components();
      // Pairs components by position, which holds because the first pass added them in the
      // original's order.
      for (size_t k = 0; k < from.size(); ++k)
        for (const field_desc& f : from[k]->type().fields)
          copy_value(*f.value, f.access(*to[k]), f.access(*from[k]), moved, field_site{*from[k], f});
    }
    // Copies each object's own flag, so a child that is off only through its parent stays on
    // itself.
    for (size_t i = 0; i < order.size(); ++i)
      if (!order[i]->active_self()) copies[i]->set_active(false);
  }
  world.awaken_tree(*copies.front());
  return *copies.front();
}

}  // namespace

game_object& instantiate(runtime& world, const game_object& original, vec3 position, quat rotation,
                         vx::transform* parent) {
  return clone_tree(world, original, {parent, true, position, rotation});
}

game_object& instantiate(runtime& world, const game_object& original, vx::transform* parent) {
  return clone_tree(world, original, {parent});
}

}  // namespace vx
