// The IP-location service's reply, read as untrusted data: a JSON object whose "data" holds the device's
// city. Anything else, too long, or a city that is not UTF-8 text, is no answer.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// `AddressData`: where the service places the device. Only `city` is used.
struct AddressData {
  std::string country;
  std::string province;
  std::string city;
  std::string ip;
  int server_time = 0;
};

/// `AddressResponseBody`: the reply as a whole.
struct AddressResponseBody {
  int code = 0;
  AddressData data;
};

/// Longest reply read, in bytes; the service's answer is a few hundred.
inline constexpr size_t max_location_reply = 16 * 1024;

/// The reply read into its record; nothing, with `error` saying why, for a reply that is too long, not
/// JSON, without a "data" object or a string city, or whose texts are not valid UTF-8.
std::optional<AddressResponseBody> read_location_reply(std::string_view reply, std::string& error);

/// Whether `city`, as a whole text, is one of the cities where ads are restricted.
bool is_restricted_city(std::string_view city);

}  // namespace game
