// The JSON view on nlohmann/json: the document is shared, values point at nodes inside it.
#include "engine/platform/json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace vx {

// Every node pointer in a json_value points into root, so root must stay unchanged after parsing:
// growing an array or erasing a member could leave those pointers dangling.
struct detail::json_document {
  nlohmann::json root;
};

namespace {

using json = nlohmann::json;

// The header stores nodes as void pointers to keep the parser's type out of it. The cast holds
// because parse_json and the look-ups store nothing but json addresses; null stays null for
// callers to test.
const json* node_of(const void* p) { return static_cast<const json*>(p); }

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest is what a reader needs.
std::string without_exception_tag(std::string what) {
  if (!what.empty() && what.front() == '[') {
    if (size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  }
  return what;
}

}  // namespace

json_value::kind json_value::type() const {
  const json* n = node_of(node_);
  if (!n) return kind::null;
  switch (n->type()) {
    case json::value_t::boolean: return kind::boolean;
    case json::value_t::number_integer:
    // An unsigned number above the int64_t range still reports integer here, although as_int64
    // then gives its fallback.
    case json::value_t::number_unsigned: return kind::integer;
    case json::value_t::number_float: return kind::real;
    case json::value_t::string: return kind::string;
    case json::value_t::array: return kind::array;
    case json::value_t::object: return kind::object;
    default: return kind::null;
  }
}

bool json_value::has(std::string_view key) const {
  const json* n = node_of(node_);
  // A member whose value is JSON null counts as present, while at(key) looks null both for it and
  // for a missing key.
  return n && n->is_object() && n->find(key) != n->end();
}

json_value json_value::at(std::string_view key) const {
  const json* n = node_of(node_);
  if (!n || !n->is_object()) return {};
  auto it = n->find(key);
  return it == n->end() ? json_value() : json_value(doc_, &*it);
}

json_value json_value::at(size_t index) const {
  const json* n = node_of(node_);
  // The parser's const operator[] does not check the index, so the range test must come first.
  if (!n || !n->is_array() || index >= n->size()) return {};
  return json_value(doc_, &(*n)[index]);
}

size_t json_value::size() const {
  const json* n = node_of(node_);
  // The parser reports size 1 for scalars such as strings and numbers, hence the test for
  // containers.
  return n && (n->is_array() || n->is_object()) ? n->size() : 0;
}

std::vector<json_value> json_value::items() const {
  std::vector<json_value> out;
  const json* n = node_of(node_);
  if (!n || !n->is_array()) return out;
  for (const json& e : *n) out.push_back(json_value(doc_, &e));
  return out;
}

std::vector<std::string> json_value::keys() const {
  std::vector<std::string> out;
  const json* n = node_of(node_);
  if (!n || !n->is_object()) return out;
  // The parser's default object type is a sorted std::map, which gives the alphabetical order.
  for (auto it = n->begin(); it != n->end(); ++it) out.push_back(it.key());
  return out;
}

std::string json_value::as_string(std::string_view fallback) const {
  const json* n = node_of(node_);
  return n && n->is_string() ? n->get_ref<const std::string&>() : std::string(fallback);
}

int64_t json_value::as_int64(int64_t fallback) const {
  const json* n = node_of(node_);
  if (!n) return fallback;
  // is_number_integer() is also true for unsigned values, so this test has to come first.
  // Otherwise 9223372036854775808, one past the int64_t maximum, would be converted to a negative
  // number instead of giving the fallback.
  if (n->is_number_unsigned()) {
    const auto v = n->get<uint64_t>();
    return v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(v) : fallback;
  }
  return n->is_number_integer() ? n->get<int64_t>() : fallback;
}

int json_value::as_int(int fallback) const {
  // The int64_t minimum lies outside the int range, so a value that is no integer fails the range
  // test below just as 3000000000 does, and both give the caller's fallback.
  const int64_t v = as_int64(std::numeric_limits<int64_t>::min());
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

double json_value::as_float(double fallback) const {
  const json* n = node_of(node_);
  return n && n->is_number() ? n->get<double>() : fallback;
}

bool json_value::as_bool(bool fallback) const {
  const json* n = node_of(node_);
  return n && n->is_boolean() ? n->get<bool>() : fallback;
}

std::string json_value::get_string(std::string_view key, std::string_view fallback) const {
  return at(key).as_string(fallback);
}
int json_value::get_int(std::string_view key, int fallback) const { return at(key).as_int(fallback); }
int64_t json_value::get_int64(std::string_view key, int64_t fallback) const { return at(key).as_int64(fallback); }
double json_value::get_float(std::string_view key, double fallback) const { return at(key).as_float(fallback); }
bool json_value::get_bool(std::string_view key, bool fallback) const { return at(key).as_bool(fallback); }

std::optional<json_value> parse_json(std::string_view text, std::string& error) {
  auto doc = std::make_shared<detail::json_document>();
  try {
    // The whole text must be one JSON value; trailing characters are an error. Catching the base
    // exception also covers a number too large for a double, such as 1e999.
    doc->root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    error = without_exception_tag(e.what());
    return std::nullopt;
  }
  error.clear();
  // Taken before doc is moved into the result; moving the shared pointer leaves the document where
  // it is, so the address stays valid.
  const json* root = &doc->root;
  return json_value(std::move(doc), root);
}

}  // namespace vx
