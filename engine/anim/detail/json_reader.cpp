/*
 * Gives typed access to the fields of one JSON object, with errors that name the file and the
 * entry. The typed getters go through find: an absent key yields the fallback, while a present
 * value of the wrong type throws instead of falling back. An explicit null counts as present and
 * so fails too. A json_object refers to the JSON value and file name without copying them, so both
 * must outlive it.
 */
#include "engine/anim/detail/json_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_error.h"
#include "engine/content/detail/json_text.h"

namespace vx::anim_detail {
using content_detail::describe;

namespace {

// A static array, so that array() can return a reference that stays valid when the key is absent.
const nlohmann::json& empty_array() {
  static const nlohmann::json none = nlohmann::json::array();
  return none;
}

}  // namespace

nlohmann::json parse_json(std::string_view text, const std::string& file) {
  return content_detail::parse_json(text, file);
}

json_object::json_object(const nlohmann::json& value, const std::string& file, std::string where)
    : value_(value), file_(file), where_(std::move(where)) {
  // Checked on construction, so the other methods can rely on having an object.
  if (!value_.is_object()) fail("expected a JSON object, got " + describe(value_));
}

void json_object::allow_only(std::initializer_list<std::string_view> allowed) const {
  for (const auto& [key, unused] : value_.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string known;
      for (std::string_view k : allowed) known += (known.empty() ? "" : ", ") + std::string(k);
      fail("unknown key \"" + key + "\" (known keys: " + known + ")");
    }
}

const nlohmann::json* json_object::find(const char* key) const {
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

std::string json_object::text(const char* key, const std::string& fallback) const {
  const nlohmann::json* v = find(key);
  if (!v) return fallback;
  if (!v->is_string()) fail_key(key, "a string");
  return v->get<std::string>();
}

// Absence and an empty string end in the same error, because the empty fallback is what gets
// tested.
std::string json_object::required_text(const char* key) const {
  std::string found = text(key, "");
  if (found.empty()) fail(std::string("\"") + key + "\" is required and may not be empty");
  return found;
}

float json_object::number(const char* key, float fallback) const {
  const nlohmann::json* v = find(key);
  if (!v) return fallback;
  if (!v->is_number() || !std::isfinite(v->get<double>())) fail_key(key, "a number");
  return v->get<float>();
}

int json_object::whole(const char* key, int fallback) const {
  const nlohmann::json* v = find(key);
  if (!v) return fallback;
  // Tests how the number is written, not its value: 2 passes, but 2.0 is stored as floating point
  // and fails.
  if (!v->is_number_integer()) fail_key(key, "a whole number");
  return v->get<int>();
}

bool json_object::flag(const char* key, bool fallback) const {
  const nlohmann::json* v = find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) fail_key(key, "true or false");
  return v->get<bool>();
}

const nlohmann::json& json_object::array(const char* key) const {
  const nlohmann::json* v = find(key);
  if (!v) return empty_array();
  if (!v->is_array()) fail_key(key, "an array");
  return *v;
}

void json_object::fail(const std::string& reason) const { throw content_error(file_, "", where_, reason); }

// Looks the key up again to describe its value and dereferences the result, so it may only be
// called for a key that is present.
void json_object::fail_key(const char* key, const char* expected) const {
  fail(std::string("\"") + key + "\": expected " + expected + ", got " + describe(*find(key)));
}

}  // namespace vx::anim_detail
