// Internal: reading the anim module's content files (controllers, clips) field by field, turning every
// problem into a content error that names the file and the entry. Only anim .cpp files include this.
#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vx::anim_detail {

/// Parses JSON text (comments allowed); malformed text is a content error naming `file`.
nlohmann::json parse_json(std::string_view text, const std::string& file);

/// One JSON object of a content file; `where` names it in errors (e.g. "transitions[2] (idle -> walk)").
class json_object {
 public:
  /// Fails unless `value` is an object.
  json_object(const nlohmann::json& value, const std::string& file, std::string where);

  /// Rejects keys outside `allowed`, so a misspelt key fails instead of silently leaving a default.
  void allow_only(std::initializer_list<std::string_view> allowed) const;
  /// The value under `key`, or null when absent.
  const nlohmann::json* find(const char* key) const;
  /// A string value; `fallback` when absent.
  std::string text(const char* key, const std::string& fallback) const;
  /// A non-empty string value that must be present.
  std::string required_text(const char* key) const;
  /// A finite number; `fallback` when absent.
  float number(const char* key, float fallback) const;
  /// A whole number; `fallback` when absent.
  int whole(const char* key, int fallback) const;
  /// true or false; `fallback` when absent.
  bool flag(const char* key, bool fallback) const;
  /// The array under `key`; an empty one when absent.
  const nlohmann::json& array(const char* key) const;

  /// Throws the content error for this entry.
  [[noreturn]] void fail(const std::string& reason) const;
  /// Throws the content error for one key of this entry, saying what was found instead.
  [[noreturn]] void fail_key(const char* key, const char* expected) const;

  const std::string& file() const { return file_; }
  /// The entry's name in errors.
  const std::string& where() const { return where_; }

 private:
  const nlohmann::json& value_;
  const std::string& file_;
  std::string where_;
};

}  // namespace vx::anim_detail
