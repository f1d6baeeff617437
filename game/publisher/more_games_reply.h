// What a downloaded more-games link must be before the screens may open it: the maker's page answers
// with one address, and anything else (an error page, a script, a second line) is not a link.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Longest reply taken as a link, in bytes.
inline constexpr size_t max_more_games_reply = 2048;

/// The reply trimmed of surrounding blanks when it is one line under 2 KB holding an http, https or store
/// URL the platform may open; nothing otherwise.
std::optional<std::string> more_games_link_from_reply(std::string_view reply);

}  // namespace game
