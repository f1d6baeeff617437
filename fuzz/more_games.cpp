// Hostile replies from the maker's page through the more-games reader: whatever it accepts must be a link the
// platform may open, written as the page wrote it minus the blanks around it, and the log line quoting a
// refused reply must stay printable.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/url_check.h"
#include "fuzz_input.h"
#include "game/publisher/more_games_reply.h"

namespace {

// Schemes are compared without regard to case, as the URL rules have them.
bool starts_with_allowed_scheme(std::string_view link) {
  std::string head(link.substr(0, 16));
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view scheme : {"http://", "https://", "market:", "amzn:", "itms-apps:", "itms-appstore:"})
    if (std::string_view(head).substr(0, scheme.size()) == scheme) return true;
  return false;
}

bool printable_without_blanks(std::string_view text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  for (unsigned char c : vx::printable_url(reply.substr(0, 80)))
    if (c < 0x20 || c >= 0x7f) std::abort();  // the refusal's log line quotes this
  const std::optional<std::string> link = game::more_games_link_from_reply(reply);
  if (!link) return 0;
  if (link->empty() || link->size() >= game::max_more_games_reply) std::abort();
  if (reply.find(*link) == std::string_view::npos) std::abort();
  if (!printable_without_blanks(*link) || !starts_with_allowed_scheme(*link)) std::abort();
  if (!vx::url_refusal(*link).empty()) std::abort();
  return 0;
}
