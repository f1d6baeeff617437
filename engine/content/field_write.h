// Setting one reflected field of a live component from JSON text, decoded exactly as content files are,
// for the automation console and the inspector.
#pragma once
#include <stdexcept>
#include <string_view>

namespace vx {

class component;
struct field_desc;

/// The text does not fit the field; the message says what the field expects and what it got.
class field_write_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Decodes `json_text` as a prefab's value for `field` of `owner` and stores it. References are scene paths
/// as the dump writes them ("@/root/child", ":type" for a component; without the leading '/' they start at
/// the owner's object), assets "kind:key". Throws field_write_error, leaving the field as it was, when the
/// text is not JSON or does not fit.
void write_field(component& owner, const field_desc& field, std::string_view json_text);

}  // namespace vx
