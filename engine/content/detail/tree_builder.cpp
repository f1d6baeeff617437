/*
 * Turns a template tree into live objects in separate passes: create the objects and components,
 * store the field values, switch off inactive objects, then awaken each root. The made_tree filled
 * by the first pass lists them in the tree's own order, so the indices held by a tree_ref pick out
 * the live targets. Values wait until everything exists because a reference may point at a later
 * object. The build_scope spans all passes but the last.
 */
#include "engine/content/detail/tree_builder.h"

#include "engine/content/detail/ref_slot.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace vx::content_detail {
namespace {

object_base* target_of(value_kind kind, const tree_ref& r, const made_tree& made) {
  // A negative object index is the empty reference, so it must return before it is used to index
  // `made`.
  if (r.object < 0) return nullptr;
  switch (kind) {
    case value_kind::object_ref: return made.objects[r.object];
    case value_kind::transform_ref: return &made.objects[r.object]->transform();
    default: return made.components[r.component];
  }
}

}  // namespace

void store_value(const value_desc& desc, void* field, const field_value& v, const made_tree& made) {
  switch (desc.kind) {
    case value_kind::boolean: *static_cast<bool*>(field) = std::get<bool>(v.data); break;
    case value_kind::integer: *static_cast<int*>(field) = std::get<int>(v.data); break;
    case value_kind::real: *static_cast<float*>(field) = std::get<float>(v.data); break;
    case value_kind::text: *static_cast<std::string*>(field) = std::get<std::string>(v.data); break;
    case value_kind::vec2: *static_cast<vec2*>(field) = std::get<vec2>(v.data); break;
    case value_kind::vec3: *static_cast<vec3*>(field) = std::get<vec3>(v.data); break;
    case value_kind::color: *static_cast<color*>(field) = std::get<color>(v.data); break;
    case value_kind::quat: *static_cast<quat*>(field) = std::get<quat>(v.data); break;
    case value_kind::object_ref:
    case value_kind::transform_ref:
    case value_kind::component_ref: store_ref(field, target_of(desc.kind, std::get<tree_ref>(v.data), made)); break;
    case value_kind::asset:
      // A mismatch is only logged, so one wrong asset does not stop the rest of the tree from
      // being built.
      if (!desc.assign_asset(field, std::get<std::shared_ptr<const asset>>(v.data)))
        log_error("content: an asset of the wrong type was loaded for a field of kind \"" +
                  std::string(desc.type_name) + "\"");
      break;
    case value_kind::list: {
      const auto& items = std::get<field_value::list>(v.data);
      // The list gets its final size first, then each element is stored in place by the same
      // function, so lists of references resolve too.
      desc.resize(field, items.size());
      for (size_t i = 0; i < items.size(); ++i) store_value(*desc.element, desc.at(field, i), items[i], made);
      break;
    }
    case value_kind::curve: break;  // rejected when the file was read
  }
}

std::vector<game_object*> build_tree(runtime& world, const template_tree& tree, const build_target& where) {
  made_tree made;
  made.objects.reserve(tree.objects.size());
  made.components.reserve(tree.component_count);
  {
    runtime::build_scope suspended(world);
    for (const object_template& t : tree.objects) {
      // Parents must stand before their children in the tree, since the parent is looked up among
      // the objects already made. A root (parent -1) goes under the target's parent.
      vx::transform* parent = t.parent < 0 ? where.parent : &made.objects[t.parent]->transform();
      game_object& o = world.create_object(t.name, parent);
      made.objects.push_back(&o);
      if (!t.tag.empty()) o.set_tag(t.tag);
      o.set_layer(t.layer);
      vx::transform& tr = o.transform();
      tr.set_local_position(t.position);
      tr.set_local_rotation(t.rotation);
      tr.set_local_scale(t.scale);
      for (const component_template& c : t.components) {
        component& added = o.add_component(*c.type);
        if (!c.enabled) added.set_enabled(false);
        made.components.push_back(&added);
      }
    }
    // Comes after the loop that set the local poses, so it overrides the first root's position and
    // rotation. Other roots keep theirs.
    if (where.set_pose && !tree.roots.empty())
      made.objects[tree.roots.front()]->transform().set_position_and_rotation(where.position, where.rotation);
    for (size_t i = 0; i < tree.objects.size(); ++i) {
      const object_template& t = tree.objects[i];
      for (size_t k = 0; k < t.components.size(); ++k) {
        // Components were pushed object by object, so with first_component 4 the object's third
        // component is made.components[6].
        component& c = *made.components[t.first_component + k];
        for (const field_assignment& f : t.components[k].fields)
          store_value(*f.field->value, f.field->access(c), f.value, made);
      }
    }
    // Switched off last, so building never ran on_disable on half-made objects.
    for (size_t i = 0; i < tree.objects.size(); ++i)
      if (!tree.objects[i].active) made.objects[i]->set_active(false);
  }
  std::vector<game_object*> roots;
  roots.reserve(tree.roots.size());
  for (int32_t r : tree.roots) roots.push_back(made.objects[r]);
  // By handle: an awake outside a frame may destroy another root at once.
  std::vector<ref<game_object>> handles(roots.begin(), roots.end());
  for (const ref<game_object>& r : handles)
    if (game_object* o = r.get()) world.awaken_tree(*o);
  return roots;
}

}  // namespace vx::content_detail
