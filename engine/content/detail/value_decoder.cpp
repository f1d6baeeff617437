/*
 * Turns one JSON value into a field_value by letting decode_value pick a reader from the kind in
 * the field's value_desc. Lists recurse: read_list calls decode_value again with the element's
 * description. References and assets pass a check of their text here and are then resolved through
 * the value_context, so the same decoding serves whichever context the caller supplies. A misfit
 * is thrown as a value_error, and lists add their index to it on its way out.
 */
#include "engine/content/detail/value_decoder.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/content/detail/json_text.h"

namespace vx::content_detail {
namespace {

using json = nlohmann::json;

// Being noreturn, this lets the readers call it as a guard and carry on without a return of their
// own.
[[noreturn]] void wrong(const std::string& expected, const json& got) {
  throw value_error{"expected " + expected + ", got " + describe(got)};
}

bool read_bool(const json& j) {
  if (!j.is_boolean()) wrong("true or false", j);
  return j.get<bool>();
}

int read_int(const json& j) {
  if (j.is_number_integer()) {
    // Unsigned values above the int range arrive as number_unsigned; compare in the widest type.
    if (j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                               : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                     j.get<int64_t>() <= std::numeric_limits<int>::max())
      return static_cast<int>(j.get<int64_t>());
    wrong("a whole number within the int range", j);
  }
  // 3.0 is a whole number written with a point; 2.5 is not.
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. 1e10 is whole but fails here and ends in the error below.
    if (std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  wrong("a whole number", j);
}

// A JSON number as a float; one beyond the float range would be undefined to convert.
float read_float(const json& j, const std::string& expected = "a number") {
  if (!j.is_number()) wrong(expected, j);
  double d = j.get<double>();
  if (std::fabs(d) > double(std::numeric_limits<float>::max())) wrong("a number within the float range", j);
  return static_cast<float>(d);
}

std::string read_text(const json& j) {
  if (!j.is_string()) wrong("a string", j);
  return j.get<std::string>();
}

// The numbers of an array of exactly `lo`..`hi` numbers.
template <size_t N>
std::array<float, N> read_numbers(const json& j, size_t lo, const char* expected) {
  // Slots the JSON does not fill stay 0, so a caller that passes `lo` below N must check the
  // array's size to tell a missing number from a written 0.
  std::array<float, N> out{};
  if (!j.is_array() || j.size() < lo || j.size() > N) wrong(expected, j);
  for (size_t i = 0; i < j.size(); ++i) {
    // Checked here as well as in read_float so that the error describes the whole array, not just
    // the entry that is not a number.
    if (!j[i].is_number()) wrong(expected, j);
    out[i] = read_float(j[i], expected);
  }
  return out;
}

// The digit's value 0 to 15, in either case, or -1 for any other character.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

color read_color(const json& j) {
  constexpr const char* expected = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // With 7 or 9 characters, the digits after '#' form whole pairs, so s[i + 1] below stays
    // inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') wrong(expected, j);
    // Alpha starts at 1 and is overwritten only by the fourth pair of the nine-character form.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
      int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
      if (hi < 0 || lo < 0) wrong(expected, j);
      // For "#ff8000" the second pair "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502
      // for green.
      channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
  }
  auto n = read_numbers<4>(j, 3, expected);
  // With three numbers n[3] is just the zero fill, so opaque alpha is put in its place. Array
  // channels are taken as written, without clamping to 0..1.
  return {n[0], n[1], n[2], j.size() == 4 ? n[3] : 1.0f};
}

// Null becomes a default tree_ref without asking the context. A lone "@" passes the check and
// hands the context an empty path.
tree_ref read_tree_ref(const value_desc& desc, const json& j, value_context& context) {
  if (j.is_null()) return {};
  const char* expected =
      desc.kind == value_kind::component_ref ? "a reference \"@path:type\" or null" : "a reference \"@path\" or null";
  if (!j.is_string()) wrong(expected, j);
  const std::string& s = j.get_ref<const std::string&>();
  if (s.empty() || s[0] != '@') wrong(expected, j);
  return context.reference(desc, std::string_view(s).substr(1));
}

std::shared_ptr<const asset> read_asset(const value_desc& desc, const json& j, value_context& context) {
  if (j.is_null()) return nullptr;
  const std::string expected = std::string("an asset reference \"") + desc.type_name + ":name\" or null";
  if (!j.is_string()) wrong(expected, j);
  const std::string& s = j.get_ref<const std::string&>();
  size_t colon = s.find(':');
  // The text before the first colon must equal the field's type name, and a key must follow. For
  // type name "prefab", "prefab:helmet" passes, while "prefab:" fails because colon + 1 is 7, the
  // string's length.
  if (colon == std::string::npos || s.compare(0, colon, desc.type_name) != 0 || colon + 1 == s.size())
    wrong(expected, j);
  return context.load_asset(s);
}

field_value::list read_list(const value_desc& desc, const json& j, value_context& context) {
  if (!j.is_array()) wrong("an array", j);
  // Tested before the reserve, so an oversized list allocates nothing for its decoded entries.
  if (j.size() > max_list_entries)
    throw value_error{"a list of " + std::to_string(j.size()) + " entries; at most " +
                      std::to_string(max_list_entries) + " are allowed"};
  field_value::list out;
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      out.push_back(decode_value(*desc.element, j[i], context));
    } catch (value_error& e) {
      // The index goes in front because inner lists have already added theirs: entry 1 of the list
      // at entry 2 reads "[2][1]". The catch is by reference, so the rethrow carries the changed
      // suffix.
      e.suffix = "[" + std::to_string(i) + "]" + e.suffix;
      throw;
    }
  }
  return out;
}

}  // namespace

vec3 decode_vec3(const json& j) {
  auto n = read_numbers<3>(j, 3, "[x, y, z]");
  return {n[0], n[1], n[2]};
}

quat decode_euler(const json& j) {
  auto n = read_numbers<3>(j, 3, "Euler angles [x, y, z] in degrees");
  return quat::euler(n[0], n[1], n[2]);
}

// Each case names the type it stores, so the field's kind decides and not the JSON's form: 3 in a
// real field is stored as the float 3. A new value_kind needs a case here, or it would return an
// empty-handed default field_value.
field_value decode_value(const value_desc& desc, const json& j, value_context& context) {
  field_value out;
  switch (desc.kind) {
    case value_kind::boolean: out.data.emplace<bool>(read_bool(j)); break;
    case value_kind::integer: out.data.emplace<int>(read_int(j)); break;
    case value_kind::real: out.data.emplace<float>(read_float(j)); break;
    case value_kind::text: out.data.emplace<std::string>(read_text(j)); break;
    case value_kind::vec2: {
      auto n = read_numbers<2>(j, 2, "[x, y]");
      out.data.emplace<vec2>(n[0], n[1]);
      break;
    }
    case value_kind::vec3: out.data.emplace<vec3>(decode_vec3(j)); break;
    case value_kind::color: out.data.emplace<color>(read_color(j)); break;
    case value_kind::quat: out.data.emplace<quat>(decode_euler(j)); break;
    case value_kind::object_ref:
    case value_kind::transform_ref:
    case value_kind::component_ref: out.data.emplace<tree_ref>(read_tree_ref(desc, j, context)); break;
    case value_kind::asset: out.data.emplace<std::shared_ptr<const asset>>(read_asset(desc, j, context)); break;
    case value_kind::list: out.data.emplace<field_value::list>(read_list(desc, j, context)); break;
    case value_kind::curve: throw value_error{"curve fields cannot be set from content yet"};
  }
  return out;
}

}  // namespace vx::content_detail
