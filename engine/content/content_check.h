// Checks a component type adds to reading content: once a prefab or scene is read and its references
// resolved, every component of a checked type is handed to its check, which may look at the tree around it
// and fail the load. Faults that would otherwise surface only when a player gets there (a button bound to
// an operation its target does not have) are then content errors at load, naming the file and the field.
#pragma once
#include <string>
#include <string_view>

#include "engine/content/template_tree.h"

namespace vx {

/// What a check sees of one component of a freshly read prefab or scene.
class content_check_context {
 public:
  virtual ~content_check_context() = default;
  /// The value the file gives `field` of this component, or null when the file leaves it at its default.
  virtual const field_value* value(std::string_view field) const = 0;
  /// The first component of the object `at` names that is a `wanted` (or derives from it), or null; null
  /// too for the empty reference.
  virtual const component_type* find_component(const tree_ref& at, const component_type& wanted) const = 0;
  /// The slash-joined path of the object `at` names, from the file's root.
  virtual std::string path_of(const tree_ref& at) const = 0;
  /// A prefab may leave references open for the file that places it (or the code that instantiates it)
  /// to wire; a scene is complete.
  virtual bool is_scene() const = 0;
  /// Fails the load at this component's object and its `field` (e.g. "on_click_operations[0]").
  [[noreturn]] virtual void fail(const std::string& field, const std::string& reason) const = 0;
};

/// Inspects one component; calls `context.fail` for a fault.
using content_check = void (*)(const content_check_context& context);

/// Has `check` run on every component of exactly `type` each time a prefab or scene is read.
void register_content_check(const component_type& type, content_check check);
/// The check registered for `type`, or null.
content_check find_content_check(const component_type& type);

}  // namespace vx
