// Internal: reading JSON text and describing JSON values in error messages. Only content .cpp files
// include this, so game code never sees the JSON library.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"

namespace vx::content_detail {

/// Deeper nesting than this is refused: nothing we write comes near it, and the readers recurse.
inline constexpr int max_json_depth = 256;

/// Parses JSON text (comments allowed); malformed text, a number out of range, nesting deeper than
/// max_json_depth and a key given twice in one object throw content_error naming `file` (and where).
nlohmann::json parse_json(std::string_view text, const std::string& file);
/// A short description of a value for error messages, e.g. `the string "ten"` or `the number 2.5`.
std::string describe(const nlohmann::json& value);
/// At most about `limit` characters of a value as JSON, nested containers cut short: never the whole
/// of a huge or deep value.
std::string excerpt(const nlohmann::json& value, size_t limit = 40);
/// The JSON library's message without its bracketed id, which means nothing to a content author.
std::string library_reason(const nlohmann::json::exception& e);

/// Runs `read`, turning any error of the JSON library it lets through into a content error naming `file`.
template <class F>
decltype(auto) guard_json(const std::string& file, F&& read) {
  try {
    return read();
  } catch (const nlohmann::json::exception& e) {
    throw content_error(file, "", "", "unreadable JSON value: " + library_reason(e));
  }
}

}  // namespace vx::content_detail
