// A table of display texts by key for one language, read from content/strings/<language>.json, so the
// captions a player reads can change with the language without the scenes carrying every translation.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace vx {

/// An immutable string table ("strings:<language>"). The file is one JSON object:
///   {"language": "English", "strings": {"menu.play": "PLAY", ...}}
/// Keys are non-empty and at most `max_key_length` bytes; every value is a string.
class string_table final : public asset {
 public:
  static constexpr const char* asset_kind = "strings";
  static constexpr size_t max_key_length = 128;

  /// Reads the text of a table file; throws content_error naming `file` and the entry at fault.
  static std::shared_ptr<string_table> from_json(std::string_view text, const std::string& file);

  /// The language's own name, as its button shows it.
  const std::string& language() const { return language_; }
  /// The text under `key`, or nullptr when the table has none.
  const std::string* find(std::string_view key) const;
  /// Every key, in order.
  std::vector<std::string> keys() const;

 private:
  std::string language_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace vx
