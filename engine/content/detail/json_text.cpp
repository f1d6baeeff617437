#include "engine/content/detail/json_text.h"

#include "engine/content/content_error.h"

namespace vx::content_detail {

nlohmann::json parse_json(std::string_view text, const std::string& file) {
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's text starts with an id in brackets that means nothing to a content author.
    std::string why = e.what();
    if (size_t cut = why.find("] "); cut != std::string::npos) why.erase(0, cut + 2);
    throw content_error(file, "", "", "malformed JSON: " + why);
  }
}

std::string describe(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " (" + text + ")";
  return std::string("the ") + value.type_name() + " " + text;
}

}  // namespace vx::content_detail
