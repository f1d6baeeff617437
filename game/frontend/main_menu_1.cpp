/*
 * Drives the menu scene by switching panels on and off in answer to button messages. `start` fills
 * gaps in the profile and then copies settings and progress from it. The usual path runs from the
 * main menu to missions and levels, where `mission_no` and the tapped button give the global level
 * number, and on to the weapon panel. Settings and the rating answers are written back to the
 * profile as soon as they are given, and `exit` reads those answers to pick the panel to show.
 * Panel references may be unset, since the calls go through `show_panel`.
 */
#include "game/frontend/main_menu_1.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/caption_key.h"
#include "game/frontend/panel_calls.h"
#include "game/frontend/read_date.h"
#include "game/mission/GameManager1.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/Share.h"
#include "game/publisher/links.h"

namespace game {
namespace {

// The profile a fresh install starts from.
constexpr int fresh_coins = 5;
constexpr int fresh_air_strikes = 2;
constexpr int fresh_medic_packs = 2;
// Lies outside the two stored answers, 0 for no and 1 for yes, so `exit` can tell a player who was
// never asked from one who declined.
constexpr int unanswered = -1;

// Existing keys are left alone, so a returning player's coins, supplies and progress survive each
// start of the menu.
void write_if_absent(std::string_view key, int value) {
  if (!profile().has_key(key)) profile().set_int(key, value);
}

void tint(const vx::ref<vx::game_object>& half, vx::color c) {
  if (!half) return;
  if (auto* image = half->get_component<vx::ui_image>()) image->tint = c;
}

// An outbound link; a build without that link set opens nothing.
bool open_link(const std::string& url) { return !url.empty() && vx::application::open_url(url); }

}  // namespace

void main_menu_1::describe(vx::type_builder<main_menu_1>& t) {
  t.field<&main_menu_1::isMusicMute>("isMusicMute")
      .field<&main_menu_1::isSoundMute>("isSoundMute")
      .field<&main_menu_1::level_selection_panel>("level_selection_panel")
      .field<&main_menu_1::setting_menu_panel>("setting_menu_panel")
      .field<&main_menu_1::main_menu_panel>("main_menu_panel")
      .field<&main_menu_1::mission_selection_panel>("mission_selection_panel")
      .field<&main_menu_1::Weapon_Selection>("Weapon_Selection")
      .field<&main_menu_1::rate_us_panel>("rate_us_panel")
      .field<&main_menu_1::languages_panel>("languages_panel")
      .field<&main_menu_1::share_panel>("share_panel")
      .field<&main_menu_1::not_enough_panel>("not_enough_panel")
      .field<&main_menu_1::store_panel>("store_panel")
      .field<&main_menu_1::close_btn>("close_btn")
      .field<&main_menu_1::want_to_rate>("want_to_rate")
      .field<&main_menu_1::settings_music_btn>("settings_music_btn")
      .field<&main_menu_1::settings_sound_btn>("settings_sound_btn")
      .field<&main_menu_1::level_no>("level_no")
      .field<&main_menu_1::default_color>("default_color")
      .field<&main_menu_1::levels_unlocked>("levels_unlocked")
      .field<&main_menu_1::ads_obj>("ads_obj")
      .field<&main_menu_1::once>("once")
      .field<&main_menu_1::first_time>("first_time")
      .field<&main_menu_1::env_obj>("env_obj")
      .field<&main_menu_1::v1>("v1")
      .field<&main_menu_1::v2>("v2")
      .field<&main_menu_1::v3>("v3")
      .message<&main_menu_1::play_btn_presssed>(msg::play_btn_presssed.str())
      .message<&main_menu_1::mission_btn_pressed>(msg::mission_btn_pressed.str())
      .message<&main_menu_1::back_of_mission_pressed>(msg::back_of_mission_pressed.str())
      .message<&main_menu_1::level_btn_pressed>(msg::level_btn_pressed.str())
      .message<&main_menu_1::back_of_level_selection_pressed>(msg::back_of_level_selection_pressed.str())
      .message<&main_menu_1::setting_btn_pressed>(msg::setting_btn_pressed.str())
      .message<&main_menu_1::back_of_setting_pressed>(msg::back_of_setting_pressed.str())
      .message<&main_menu_1::music_clicked>(msg::music_clicked.str())
      .message<&main_menu_1::sound_clicked>(msg::sound_clicked.str())
      .message<&main_menu_1::exit>(msg::exit.str())
      .message<&main_menu_1::yes_or_no>(msg::yes_or_no.str())
      .message<&main_menu_1::show_pop_up>(msg::show_pop_up.str())
      .message<&main_menu_1::rate_us_btn_pressed>(msg::rate_us_btn_pressed.str())
      .message<&main_menu_1::more_game_pressed>(msg::more_game_pressed.str())
      .message<&main_menu_1::open_more_games1>(msg::open_more_games1.str())
      .message<&main_menu_1::privacy_btn>(msg::privacy_btn.str())
      .message<&main_menu_1::fb_btn>(msg::fb_btn.str())
      .message<&main_menu_1::share_game>(msg::share_game.str())
      .message<&main_menu_1::share_close_main_menu_pressed>(msg::share_close_main_menu_pressed.str())
      .message<&main_menu_1::language_change>(msg::language_change.str())
      .message<&main_menu_1::language_selection_panel>(msg::language_selection_panel.str())
      .message<&main_menu_1::coins_add_pressed>(msg::coins_add_pressed.str())
      .message<&main_menu_1::medi_air_add_pressed>(msg::medi_air_add_pressed.str())
      .message<&main_menu_1::show_ads>(msg::show_ads.str());
}

void main_menu_1::start() {
  write_if_absent(keys::total_coins, fresh_coins);
  write_if_absent(keys::air_strike_count, fresh_air_strikes);
  write_if_absent(keys::medic_pack_count, fresh_medic_packs);
  write_if_absent(keys::rate_us_pressed, 0);
  write_if_absent(keys::tut, 0);
  // The labels come after the coin and supply defaults, so on a fresh install those keys already
  // exist when `show` runs.
  for (const vx::ref<show_values>* label : {&v1, &v2, &v3})
    if (*label) (*label)->show();
  // Only the start that finds the key absent sets the flag; on later starts the key exists and
  // `first_time` keeps its value.
  if (!profile().has_key(keys::first_time)) {
    profile().set_int(keys::first_time, 1);
    first_time = true;
  }
  write_if_absent(keys::yes_no_rate_us, unanswered);
  // Mute is stored as a string, and anything other than `keys::yes` counts as not muted.
  isMusicMute = profile().get_string(keys::Music) == keys::yes;
  isSoundMute = profile().get_string(keys::Sound) == keys::yes;
  write_if_absent(keys::levels_unlocked, 1);
  // Read after the default is written, so a fresh install gets 1 here.
  levels_unlocked = profile().get_int(keys::levels_unlocked);
  // A tagged object in the scene replaces the reference; when none is found, `ads_obj` stays as it
  // was.
  if (vx::game_object* ads = world().find_with_tag(tags::ads_obj)) ads_obj = ads;
  show_panel(env_obj, true);
  vx::application::set_sleep_timeout(vx::application::never_sleep);
  vx::application::set_orientation(vx::screen_orientation::landscape_left);
}

// Missions and level grid come on show together, so the grid first appears with the locks of
// whatever mission `mission_no` holds, 0 until one is chosen.
void main_menu_1::play_btn_presssed() {
  show_panel(main_menu_panel, false);
  show_panel(mission_selection_panel, true);
  show_panel(level_selection_panel, true);
  click_sound(world());
  show_panel(close_btn, false);
}

void main_menu_1::mission_btn_pressed(int mission_no1) {
  // Must be set before the grid is shown again: `level_selection_locking::on_enable` reads this
  // static while the grid is being enabled.
  mission_no = mission_no1;
  // The level grid's locks follow the mission: shown again, it reads the new one.
  show_panel(level_selection_panel, false);
  show_panel(level_selection_panel, true);
  show_ads();
  click_sound(world());
}

void main_menu_1::back_of_mission_pressed() {
  show_panel(close_btn, true);
  show_panel(main_menu_panel, true);
  show_panel(level_selection_panel, false);
  show_panel(mission_selection_panel, false);
  click_sound(world());
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
  // Buttons count from 1 and missions from 0, so button 5 of mission 2 gives 5 + 2 * 30 = 65, and
  // button 1 of mission 0 gives 1.
  level_no = level_no_pressed + mission_no * levels_per_mission;
  show_panel(mission_selection_panel, false);
  // The level is handed over before the weapon panel opens, so the choice is already made when
  // that panel is enabled.
  choose_level(level_no);
  show_panel(level_selection_panel, false);
  if (read_date::dev_release) show_ads();
  show_panel(Weapon_Selection, true);
  click_sound(world());
}

void main_menu_1::back_of_level_selection_pressed() {
  show_panel(mission_selection_panel, true);
  click_sound(world());
}

void main_menu_1::setting_btn_pressed() {
  if (read_date::dev_release) show_ads();
  show_panel(main_menu_panel, false);
  show_panel(close_btn, false);
  show_panel(setting_menu_panel, true);
  click_sound(world());
}

void main_menu_1::back_of_setting_pressed() {
  show_panel(setting_menu_panel, false);
  show_panel(main_menu_panel, true);
  show_panel(close_btn, true);
  click_sound(world());
}

// Both halves are recoloured on each call, so exactly one ends up white: index 0 when muted, index
// 1 when playing. A list with fewer than two entries is left untouched.
void main_menu_1::set_toggle(std::vector<vx::ref<vx::game_object>>& halves, bool muted) {
  if (halves.size() < 2) return;
  tint(halves[0], muted ? vx::color::white() : vx::color::black());
  tint(halves[1], muted ? vx::color::black() : vx::color::white());
}

// The choice goes to three places that must agree: the field here, the profile for the next start,
// and the static flag in `GameManager1`.
void main_menu_1::music_clicked(bool value) {
  vx::log_info(std::string("是否开启:") + (value ? "True" : "False"));
  isMusicMute = value;
  click_sound(world());
  set_toggle(settings_music_btn, value);
  profile().set_string(keys::Music, value ? keys::yes : keys::no);
  GameManager1::isMusicMute = value;
}

void main_menu_1::sound_clicked(bool value) {
  vx::log_info(std::string("是否开启:") + (value ? "True" : "False"));
  isSoundMute = value;
  // Sent before `GameManager1::isSoundMute` changes below, so at this point that flag still holds
  // the previous setting.
  click_sound(world());
  set_toggle(settings_sound_btn, value);
  profile().set_string(keys::Sound, value ? keys::yes : keys::no);
  GameManager1::isSoundMute = value;
}

// Picks one of three panels. Once `rate_us_pressed` is 1 the choice is always the share panel.
// Before that, an unanswered question is asked once per menu scene, a stored yes brings up the
// rate prompt, and a stored no falls through to the share panel.
void main_menu_1::exit() {
  if (read_date::dev_release) show_ads();
  if (profile().get_int(keys::rate_us_pressed) != 1) {
    const int answer = profile().get_int(keys::yes_no_rate_us);
    if (!once && answer == unanswered) {
      show_panel(want_to_rate, true);
      // If the question is closed without an answer, the profile still holds -1; this flag then
      // lets the next exit reach the share panel instead of asking again.
      once = true;
      return;
    }
    if (answer == 1) {
      show_pop_up();
      return;
    }
  }
  show_panel(share_panel, true);
}

// The answer is stored before quitting or prompting, so later exits follow it. Values other than 0
// and 1 change nothing and leave the question open.
void main_menu_1::yes_or_no(int temp) {
  if (temp == 0) {
    show_panel(want_to_rate, false);
    profile().set_int(keys::yes_no_rate_us, 0);
    vx::application::quit();
  } else if (temp == 1) {
    show_panel(want_to_rate, false);
    profile().set_int(keys::yes_no_rate_us, 1);
    show_pop_up();
  }
}

void main_menu_1::show_pop_up() { show_panel(rate_us_panel, true); }

void main_menu_1::rate_us_btn_pressed() {
  // Recorded only when the link really opened; after a failure or with an empty link, a player who
  // answered yes is prompted again at the next exit.
  if (open_link(links::rate_us_link)) profile().set_int(keys::rate_us_pressed, 1);
  click_sound(world());
}

void main_menu_1::more_game_pressed() {
  open_link(links::more_games_link);
  click_sound(world());
}

void main_menu_1::open_more_games1() { open_link(links::more_games_link1); }

void main_menu_1::privacy_btn() { open_link(links::privacy_link); }

void main_menu_1::fb_btn() { open_link(links::fb_link); }

void main_menu_1::share_game() {
  if (Share* sharer = world().find_object_of_type<Share>()) sharer->share_game();
}

void main_menu_1::share_close_main_menu_pressed() { vx::application::quit(); }

void main_menu_1::language_change() {
  show_panel(languages_panel, true);
  show_panel(main_menu_panel, false);
  show_panel(close_btn, false);
}

void main_menu_1::language_selection_panel(int lang_id) {
  // Stored before the refresh, because the call to `refresh_all` carries no language of its own.
  profile().set_int(keys::language_selected, lang_id);
  caption_key::refresh_all(world());
  show_panel(languages_panel, false);
  show_panel(main_menu_panel, true);
  show_panel(close_btn, true);
}

void main_menu_1::coins_add_pressed() { show_panel(not_enough_panel, true); }

// The store opens even when no object has the store tag; in that case nothing is told about the
// panel to return to.
void main_menu_1::medi_air_add_pressed() {
  show_panel(store_panel, true);
  vx::game_object* store = world().find_with_tag(tags::store);
  if (!store) return;
  // Each panel on show sends its own message, in this order. With missions and level grid both up,
  // the store hears of the missions first and the grid last.
  for (const vx::ref<vx::game_object>* panel :
       {&main_menu_panel, &setting_menu_panel, &Weapon_Selection, &mission_selection_panel, &level_selection_panel})
    if (panel_on_show(*panel)) world().send_message(*store, msg::prev_panel_rec, *panel);
}

void main_menu_1::show_ads() {
  // A missing ad object or one without a handler is accepted, so callers need no check of their
  // own.
  if (ads_obj) world().send_message(*ads_obj, msg::start_ad, {}, vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(main_menu_1)

}  // namespace game
