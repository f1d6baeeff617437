// The rule for which URLs the game may hand to the platform's browser or store: http and https pages and
// the app-store schemes, written as plain printable ASCII.
#pragma once
#include <string>
#include <string_view>

namespace vx {

/// Why `url` may not be opened, or "" when it may. Allowed: "http://host..." and "https://host..." (a host
/// of letters, digits, '.', '-' and '_' or a bracketed IPv6 address, an optional port, no user name),
/// and the store schemes "market:", "amzn:", "itms-apps:" and "itms-appstore:" with something after the
/// colon. Every character must be printable ASCII other than a space; percent-encode anything else.
std::string url_refusal(std::string_view url);

/// `url` with every byte outside printable ASCII written as \xNN, for log lines.
std::string printable_url(std::string_view url);

}  // namespace vx
