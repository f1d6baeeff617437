/*
 * Turns the JSON text of a string table into a string_table and answers lookups on it. The
 * registered loader maps an asset key to a file, reads it through the asset_db and hands the text
 * to from_json, which checks each part before storing it. A fault in the document throws
 * content_error, so a caller never receives a half-filled table.
 */
#include "engine/content/string_table.h"

#include "engine/content/asset_db.h"
#include "engine/content/detail/json_text.h"

namespace vx {
namespace {

using json = nlohmann::json;
using content_detail::describe;

std::shared_ptr<asset> load_strings(asset_db& db, const std::string& key) {
  const std::string file = "strings/" + key + ".json";
  return string_table::from_json(db.read_text(file), file);
}

}  // namespace

std::shared_ptr<string_table> string_table::from_json(std::string_view text, const std::string& file) {
  const json doc = content_detail::parse_json(text, file);
  if (!doc.is_object()) throw content_error(file, "", "", "a string table is a JSON object, not " + describe(doc));
  // Rejecting other names reports a misspelt "string" as an unknown field instead of leaving it
  // ignored.
  for (const auto& [name, value] : doc.items())
    if (name != "language" && name != "strings")
      throw content_error(file, "", name, "unknown field (a string table has \"language\" and \"strings\")");
  auto table = std::make_shared<string_table>();
  const auto language = doc.find("language");
  // The order of the tests matters: get_ref may only run once the value is known to exist and be a
  // string.
  if (language == doc.end() || !language->is_string() || language->get_ref<const std::string&>().empty())
    throw content_error(file, "", "language", "the language's name must be a non-empty string");
  table->language_ = language->get<std::string>();
  const auto strings = doc.find("strings");
  if (strings == doc.end() || !strings->is_object())
    throw content_error(file, "", "strings", "\"strings\" must be an object of texts by key");
  for (const auto& [name, value] : strings->items()) {
    // size() counts bytes, so a key with non-ASCII characters reaches the limit of 128 sooner.
    if (name.empty() || name.size() > max_key_length)
      throw content_error(file, "", "strings",
                          "a key must have 1 to " + std::to_string(max_key_length) + " characters");
    if (!value.is_string())
      throw content_error(file, "", "strings." + name, "a text must be a string, not " + describe(value));
    table->entries_.emplace(name, value.get<std::string>());
  }
  return table;
}

// The pointer refers into the table's own map, so it is valid only while the table lives.
const std::string* string_table::find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> string_table::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [key, text] : entries_) out.push_back(key);
  return out;
}

VX_ASSET_LOADER(string_table::asset_kind, &load_strings)

}  // namespace vx
