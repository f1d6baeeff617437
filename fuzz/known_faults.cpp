#include "known_faults.h"

#include <nlohmann/json.hpp>

namespace fuzz {
namespace {

/// Deeper than any content file nests; far below what overflows the stack.
constexpr int deepest = 200;

bool nests_too_deep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

bool shows_known_content_fault(std::string_view text) {
  if (nests_too_deep(text)) return true;
  try {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, true, true);  // comments allowed, as the readers read
    (void)parsed;
  } catch (const nlohmann::json::out_of_range&) {
    return true;
  } catch (const nlohmann::json::exception&) {
  }
  return false;
}

}  // namespace fuzz
