// Run-time description of a component type: its name, a factory, its fields (for content, the console and
// the inspector) and the operations that may be reached by name (messages, delayed calls, routines).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/message_arg.h"

namespace vx {

class component;
class component_type;
class asset;

/// What a field or list element holds; the content loader and the console switch on it.
enum class value_kind {
  boolean,
  integer,
  real,
  text,
  vec2,
  vec3,
  color,
  quat,
  object_ref,
  transform_ref,
  component_ref,
  asset,
  list,
  curve
};

/// How to read and write one value type generically.
struct value_desc {
  value_kind kind;
  /// For component refs: the component type's name; for assets: the asset kind.
  const char* type_name = "";
  /// For component refs: whether an object is of the required type.
  bool (*accepts)(const object_base*) = nullptr;
  /// For assets: stores a loaded asset into the field; false when it is of the wrong type.
  bool (*assign_asset)(void* field, const std::shared_ptr<const asset>& value) = nullptr;
  /// For assets: the asset held, or null.
  const asset* (*read_asset)(const void* field) = nullptr;
  /// For assets: copies the handle from one field to another (clones share the asset).
  void (*copy_asset)(void* to, const void* from) = nullptr;
  /// For lists: the element description and access to the std::vector.
  const value_desc* element = nullptr;
  size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, size_t n) = nullptr;
  void* (*at)(void* list, size_t i) = nullptr;
};

/// One reflected field of a component.
struct field_desc {
  std::string name;
  const value_desc* value;
  void* (*access)(component& owner);
};

/// One operation reachable by name.
struct message_desc {
  std::string name;
  uint32_t id;
  arg_kind param;
  /// For component parameters: whether the argument's target is of the parameter's type.
  bool (*accepts)(const object_base*) = nullptr;
  /// Calls the operation; `name_id` is the name it was reached by (routines keep it as theirs).
  void (*call)(component& receiver, const message_arg& arg, uint32_t name_id);
};

class component_type {
 public:
  std::string name;
  /// Creates a default instance; null for abstract types.
  std::unique_ptr<component> (*create)() = nullptr;
  /// Whether a component is of this type or derives from it.
  bool (*is_instance)(const component&) = nullptr;
  std::vector<field_desc> fields;
  std::vector<message_desc> messages;

  /// The operation registered under an interned name id, or null. Constant time.
  const message_desc* find_message(uint32_t id) const {
    return id < by_id_.size() && by_id_[id] ? &messages[by_id_[id] - 1] : nullptr;
  }
  const field_desc* find_field(std::string_view field_name) const;
  void add_message(message_desc m);
  void add_field(field_desc f);

 private:
  std::vector<uint16_t> by_id_;
};

/// The registered type of that name, or null.
const component_type* find_component_type(std::string_view name);
/// Every registered type, in registration order.
const std::vector<const component_type*>& component_types();
void register_component_type(const component_type& t);
namespace reflect_detail {
/// A new, empty description that lives for the rest of the process.
component_type& new_type(std::string type_name);
}  // namespace reflect_detail

/// The readable class name of a C++ type (namespace stripped).
std::string readable_type_name(const char* mangled);

}  // namespace vx
