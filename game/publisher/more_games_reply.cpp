#include "game/publisher/more_games_reply.h"

#include "engine/platform/url_check.h"

namespace game {

std::optional<std::string> more_games_link_from_reply(std::string_view reply) {
  if (reply.size() >= max_more_games_reply) return std::nullopt;
  constexpr std::string_view blanks = " \t\r\n\f\v";
  const size_t first = reply.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view link = reply.substr(first, reply.find_last_not_of(blanks) - first + 1);
  // The URL gate refuses any control byte or blank inside, so a second line cannot slip through.
  if (!vx::url_refusal(link).empty()) return std::nullopt;
  return std::string(link);
}

}  // namespace game
