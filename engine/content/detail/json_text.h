// Internal: reading JSON text and describing JSON values in error messages. Only content .cpp files
// include this, so game code never sees the JSON library.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vx::content_detail {

/// Parses JSON text (comments allowed); malformed text throws content_error naming `file`, line and column.
nlohmann::json parse_json(std::string_view text, const std::string& file);
/// A short description of a value for error messages, e.g. `the string "ten"` or `the number 2.5`.
std::string describe(const nlohmann::json& value);

}  // namespace vx::content_detail
