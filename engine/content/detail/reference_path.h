// Internal: the parts of an in-file reference "@a/b:type" (path steps, whether it starts at the file's
// roots, and the component type asked for).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx::content_detail {

struct reference_path {
  /// "@/root/child": the first step names one of the file's roots.
  bool from_root = false;
  /// Child names and ".." steps; "." steps are dropped, so an empty list means the holder itself.
  std::vector<std::string> steps;
  /// The component type after ':', empty for the object (or its transform) itself.
  std::string component_type;
};

/// Splits the text after '@'; throws value_error when it is not a well-formed path.
reference_path parse_reference(std::string_view text);

}  // namespace vx::content_detail
