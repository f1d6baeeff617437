// Reading JSON without seeing the parser: a read-only view of a parsed document with typed look-ups that
// fall back instead of throwing, so replies from the network can be read as plain data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

namespace detail {
struct json_document;
}

/// One value inside a parsed document (the document lives as long as any value of it). Look-ups on a
/// missing key or the wrong kind give a null value or the fallback; nothing throws.
class json_value {
 public:
  enum class kind { null, boolean, integer, real, string, array, object };

  /// A null value belonging to no document.
  json_value() = default;

  kind type() const;
  bool is_null() const { return type() == kind::null; }
  bool is_object() const { return type() == kind::object; }
  bool is_array() const { return type() == kind::array; }
  bool is_string() const { return type() == kind::string; }
  bool is_number() const { return type() == kind::integer || type() == kind::real; }
  bool is_bool() const { return type() == kind::boolean; }

  /// Whether this is an object with member `key`.
  bool has(std::string_view key) const;
  /// The member `key` of an object; null when absent or not an object.
  json_value at(std::string_view key) const;
  /// Element `index` of an array; null when out of range or not an array.
  json_value at(size_t index) const;
  /// Elements of an array or members of an object; 0 otherwise.
  size_t size() const;
  /// The elements of an array (empty otherwise).
  std::vector<json_value> items() const;
  /// The member names of an object, in alphabetical order.
  std::vector<std::string> keys() const;

  /// This value as text; `fallback` unless it is a string.
  std::string as_string(std::string_view fallback = {}) const;
  /// This value as a whole number; `fallback` unless it is an integer that fits.
  int64_t as_int64(int64_t fallback = 0) const;
  int as_int(int fallback = 0) const;
  /// This value as a real; `fallback` unless it is a number.
  double as_float(double fallback = 0) const;
  /// This value as a truth value; `fallback` unless it is true or false.
  bool as_bool(bool fallback = false) const;

  /// Shorthands for at(key).as_...(fallback).
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  int get_int(std::string_view key, int fallback = 0) const;
  int64_t get_int64(std::string_view key, int64_t fallback = 0) const;
  double get_float(std::string_view key, double fallback = 0) const;
  bool get_bool(std::string_view key, bool fallback = false) const;

 private:
  friend std::optional<json_value> parse_json(std::string_view text, std::string& error);
  json_value(std::shared_ptr<const detail::json_document> doc, const void* node) : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<const detail::json_document> doc_;
  const void* node_ = nullptr;
};

/// Parses one JSON text. On failure returns nothing and `error` says where and what ("parse error at
/// line 1, column 9: ..."); on success `error` is cleared.
std::optional<json_value> parse_json(std::string_view text, std::string& error);

}  // namespace vx
