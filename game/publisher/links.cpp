#include "game/publisher/links.h"

#include <string_view>

#include "engine/platform/application.h"

namespace game {
namespace {

// A link typed into content with a stray blank or line break would not open; the screens test for empty.
std::string trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

}  // namespace

void links::describe(vx::type_builder<links>& t) {
  t.field<&links::plate_form>("plate_form")
      .field<&links::android_app_link>("android_app_link")
      .field<&links::android_more_games>("android_more_games")
      .field<&links::ios_rate_app>("ios_rate_app")
      .field<&links::ios_more_app>("ios_more_app")
      .field<&links::amazon_app_link>("amazon_app_link")
      .field<&links::amazon_more_games>("amazon_more_games")
      .field<&links::ios_store_prefix>("ios_store_prefix")
      .field<&links::privacy_page>("privacy_page")
      .field<&links::social_page>("social_page");
}

void links::choose_store_links(bool with_more_games_link1) {
  if (plate_form == amazon) {
    rate_us_link = trimmed(amazon_app_link);
    more_games_link = trimmed(amazon_more_games);
    return;
  }
  rate_us_link = trimmed(android_app_link);
  more_games_link = trimmed(android_more_games);
  if (with_more_games_link1) more_games_link1 = trimmed(android_more_games);
}

void links::awake() {
  // Until a build for the Android store chooses, the more-games page of record is the Android one.
  if (more_games_link1.empty()) more_games_link1 = trimmed(android_more_games);
  choose_store_links(true);
  privacy_link = trimmed(privacy_page);
  fb_link = trimmed(social_page);
  if (vx::application::platform() == vx::platform_kind::ios) {
    const std::string prefix = trimmed(ios_store_prefix);
    rate_us_link = trimmed(prefix + trimmed(ios_rate_app));
    more_games_link = trimmed(prefix + trimmed(ios_more_app));
    more_games_link1 = more_games_link;
  }
}

// The rate and more-games links end as the store's own on every platform; only more_games_link1 keeps
// the iOS page chosen when the object was created.
void links::start() { choose_store_links(false); }

VX_REGISTER_COMPONENT(links)

}  // namespace game
