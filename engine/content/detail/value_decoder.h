// Internal: turning one JSON value into the pre-decoded value of a reflected field, checking its type.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/template_tree.h"
#include "engine/core/component_type.h"

namespace vx::content_detail {

/// Entries in one list field: far above any list we write, so an absurd one fails the load at once.
inline constexpr size_t max_list_entries = 10'000;

/// A value that does not fit its field; `suffix` locates it inside the field (e.g. "[2]" in a list).
struct value_error {
  std::string reason;
  std::string suffix;
};

/// What decoding needs from the file being read: its object tree and the asset database.
class value_context {
 public:
  virtual ~value_context() = default;
  /// Resolves the text after '@' for a field of kind object_ref, transform_ref or component_ref.
  virtual tree_ref reference(const value_desc& desc, std::string_view path_text) = 0;
  /// Loads the asset for "kind:key".
  virtual std::shared_ptr<const asset> load_asset(std::string_view reference) = 0;
};

/// Decodes `json` for a field described by `desc`; throws value_error.
field_value decode_value(const value_desc& desc, const nlohmann::json& json, value_context& context);

/// The three numbers of [x, y, z]; throws value_error.
vec3 decode_vec3(const nlohmann::json& json);
/// A rotation from [x, y, z] Euler degrees; throws value_error.
quat decode_euler(const nlohmann::json& json);

}  // namespace vx::content_detail
