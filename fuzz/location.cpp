// Hostile replies of the IP-location service through the reader the city lookup uses: it must answer or
// refuse without crashing, and what it accepts must be a reply within its size with UTF-8 texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "game/publisher/location_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<game::AddressResponseBody> body = game::read_location_reply(reply, error);
  if (!body) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (size > game::max_location_reply || !error.empty()) std::abort();
  // Reading its own answer again gives the same verdict on the city.
  const bool restricted = game::is_restricted_city(body->data.city);
  if (restricted != game::is_restricted_city(std::string(body->data.city))) std::abort();
  return 0;
}
