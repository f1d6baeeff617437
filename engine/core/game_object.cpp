/*
 * Keeps an object's tag, active state and component list, and reports changes in them to the
 * runtime. The state in the hierarchy is cached per object, and set_active and hierarchy_changed
 * both recompute it through refresh_active, which walks down the children.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"

namespace vx {

game_object::game_object(runtime& world, std::string object_name)
    : world_(&world), name_(std::move(object_name)), transform_(*this) {}

game_object::~game_object() = default;

void game_object::set_tag(vx::name t) {
  static const vx::name untagged("Untagged");
  // "Untagged" is stored as the empty name, so having no tag has a single form.
  if (t == untagged) t = {};
  if (t == tag_) return;
  vx::name old = tag_;
  tag_ = t;
  world_->tag_changed(*this, old);
}

void game_object::set_active(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  vx::transform* p = transform_.parent();
  refresh_active(p ? p->object().active_in_hierarchy_ : true);
}

void game_object::refresh_active(bool parent_active) {
  bool now = parent_active && active_self_;
  // Children depend only on this cached value, so an unchanged one ends the walk here.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (now) {
    // Indexing with a fresh size each turn keeps the loop valid if a component is attached
    // meanwhile.
    for (size_t i = 0; i < components_.size(); ++i) world_->component_activated(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) world_->component_deactivated(*components_[i]);
    world_->object_deactivated(*this);
  }
  for (size_t i = 0; i < transform_.child_count(); ++i) transform_.child(i).object().refresh_active(now);
}

void game_object::hierarchy_changed() {
  vx::transform* p = transform_.parent();
  refresh_active(p ? p->object().active_in_hierarchy_ : true);
}

// The type must have a factory; abstract types have a null create.
component& game_object::add_component(const component_type& type) {
  auto c = type.create();
  component& added = *c;
  attach(std::move(c), type);
  return added;
}

void game_object::attach(std::unique_ptr<component> c, const component_type& type) {
  // The owner and type are set before registration, because the component reaches its world
  // through object_.
  c->object_ = this;
  c->type_ = &type;
  dispatch_.message = 0;
  component& added = *c;
  components_.push_back(std::move(c));
  world_->register_component(added);
}

// Returns the first match in attachment order, counting derived types.
component* game_object::get_component(const component_type& type) const {
  for (const auto& c : components_)
    if (type.is_instance(*c)) return c.get();
  return nullptr;
}

}  // namespace vx
