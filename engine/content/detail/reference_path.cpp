/*
 * Splits the text after '@' into a root flag, path steps and a component type, and refuses
 * malformed text with a value_error quoting the whole reference. The type is cut off first, so
 * only the path part is split at slashes.
 */
#include "engine/content/detail/reference_path.h"

#include "engine/content/detail/value_decoder.h"

namespace vx::content_detail {

reference_path parse_reference(std::string_view text) {
  reference_path out;
  const std::string quoted = "\"@" + std::string(text) + "\"";
  if (size_t colon = text.find(':'); colon != std::string_view::npos) {
    out.component_type = std::string(text.substr(colon + 1));
    text = text.substr(0, colon);
    if (out.component_type.empty()) throw value_error{"reference " + quoted + " has an empty component type after ':'"};
  }
  if (!text.empty() && text.front() == '/') {
    out.from_root = true;
    text.remove_prefix(1);
    if (text.empty()) throw value_error{"reference " + quoted + " names no root object after '/'"};
  }
  // Nothing left means the holder itself: "" gives no steps and no type, ":T" no steps and type
  // "T".
  if (text.empty()) return out;
  for (size_t start = 0;;) {
    size_t slash = text.find('/', start);
    std::string_view step = text.substr(start, slash == std::string_view::npos ? text.npos : slash - start);
    if (step.empty()) throw value_error{"reference " + quoted + " has an empty step between slashes"};
    if (step != ".") out.steps.emplace_back(step);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // "/." and "/.." end up here.
  if (out.from_root && (out.steps.empty() || out.steps.front() == ".."))
    throw value_error{"reference " + quoted + " must name a root object after '/'"};
  return out;
}

}  // namespace vx::content_detail
