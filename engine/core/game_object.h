// A scene object: a name, a tag, a layer, an active flag, one transform and an ordered list of components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace vx {

class runtime;

class game_object final : public object_base {
 public:
  game_object(runtime& world, std::string object_name);
  ~game_object() override;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  vx::name tag() const { return tag_; }
  const std::string& tag_text() const { return tag_.str(); }
  /// Retags the object; the tag index follows at once.
  void set_tag(vx::name t);
  bool compare_tag(vx::name t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool active_self() const { return active_self_; }
  /// Active itself and every ancestor active: only such objects get call-ins, messages and tag look-ups.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Switches the object and its subtree on or off (on_enable / on_disable, routines end on deactivation).
  void set_active(bool active);

  vx::transform& transform() { return transform_; }
  const vx::transform& transform() const { return transform_; }
  runtime& world() const { return *world_; }
  ref<game_object> self() { return ref<game_object>(this); }

  /// Components in the order they were added.
  const std::vector<std::unique_ptr<component>>& components() const { return components_; }
  /// Adds a component; on an active object it is awakened and enabled before this returns.
  template <class T>
  T& add_component() {
    auto c = std::make_unique<T>();
    T& added = *c;
    attach(std::move(c), type_of<T>());
    return added;
  }
  /// Adds a component of a registered type by its description.
  component& add_component(const component_type& type);
  template <class T>
  T* get_component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's component of type T, else the first found in its descendants (depth first).
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  /// This object's component of type T, else the nearest ancestor's.
  template <class T>
  T* get_component_in_parent() const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  component* get_component(const component_type& type) const;

  /// Marked for destruction at the end of this frame.
  bool is_destroying() const { return destroying_; }
  /// The object survives scene loads (only meaningful on a root object).
  bool persistent() const { return persistent_; }

 private:
  friend class runtime;
  friend class vx::transform;
  void attach(std::unique_ptr<component> c, const component_type& type);
  void hierarchy_changed();
  void refresh_active(bool parent_active);

  runtime* world_;
  std::string name_;
  vx::name tag_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  bool persistent_ = false;
  /// Position in the runtime's creation-ordered list.
  size_t list_index_ = 0;
  /// The receivers of the last message delivered here; objects tend to get the same message again and again.
  struct dispatch_cache {
    uint32_t message = 0;
    uint32_t count = 0;
    component* receivers[2];
    const message_desc* operations[2];
  };
  dispatch_cache dispatch_;
  vx::transform transform_;
  std::vector<std::unique_ptr<component>> components_;
};

template <class T>
T* game_object::get_component_in_children(bool include_inactive) const {
  if (auto* t = get_component<T>()) return t;
  for (vx::transform* child : transform_.children()) {
    const game_object& o = child->object();
    if (!include_inactive && !o.active_in_hierarchy()) continue;
    if (auto* t = o.get_component_in_children<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> game_object::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out = get_components<T>();
  for (vx::transform* child : transform_.children()) {
    const game_object& o = child->object();
    if (!include_inactive && !o.active_in_hierarchy()) continue;
    auto more = o.get_components_in_children<T>(include_inactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* game_object::get_component_in_parent() const {
  for (const vx::transform* t = &transform_; t; t = t->parent())
    if (auto* found = t->object().get_component<T>()) return found;
  return nullptr;
}

}  // namespace vx
