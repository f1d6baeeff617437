/*
 * Turns the location service's reply into a record, or into an error text when a check fails. The
 * checks run from cheap to detailed: length, JSON syntax, the required fields, then the encoding
 * of the four texts. `is_restricted_city` is a separate test on the resulting city.
 */
#include "game/publisher/location_reply.h"

#include <array>
#include <cstdint>

#include "engine/platform/json.h"

namespace game {
namespace {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past U+10FFFF.
bool valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<uint8_t>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at `i + extra`, so that index must lie inside the text; a
    // sequence cut off at the end is refused.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<uint8_t>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E5 B8 82 starts with 5, becomes 0x178, then 0x5E02,
      // the character 市.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by the number of continuation bytes, the smallest code point that needs that length.
    // C0 80 decodes to 0, below 0x80, and is refused as overlong.
    static constexpr std::array<uint32_t, 4> least = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::optional<AddressResponseBody> read_location_reply(std::string_view reply, std::string& error) {
  // Tested before parsing, so an oversized reply costs no parsing work; exactly 16384 bytes still
  // passes.
  if (reply.size() > max_location_reply) {
    error = "reply of " + std::to_string(reply.size()) + " bytes, more than " + std::to_string(max_location_reply);
    return std::nullopt;
  }
  std::optional<vx::json_value> doc = vx::parse_json(reply, error);
  if (!doc) return std::nullopt;
  const vx::json_value data = doc->at("data");
  if (!data.is_object()) {
    error = "no \"data\" object";
    return std::nullopt;
  }
  if (!data.at("city").is_string()) {
    error = "no \"city\" text";
    return std::nullopt;
  }
  AddressResponseBody out{.code = doc->get_int("code"),
                          .data = {.country = data.get_string("country"),
                                   .province = data.get_string("province"),
                                   .city = data.get_string("city"),
                                   .ip = data.get_string("ip"),
                                   .server_time = data.get_int("server_time")}};
  for (const std::string* text : {&out.data.country, &out.data.province, &out.data.city, &out.data.ip}) {
    if (!valid_utf8(*text)) {
      error = "a text that is not UTF-8";
      return std::nullopt;
    }
  }
  // Clears any message left from an earlier call, so success comes with an empty `error`.
  error.clear();
  return out;
}

bool is_restricted_city(std::string_view city) {
  static constexpr std::array<std::string_view, 3> restricted = {"深圳市", "成都市", "南京市"};
  // Compares whole names byte for byte, so "深圳" without its final 市 does not match.
  for (std::string_view c : restricted)
    if (city == c) return true;
  return false;
}

}  // namespace game
