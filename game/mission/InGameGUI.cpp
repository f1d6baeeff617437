/*
 * Runs the mission HUD from scene start to result screen. At start it takes the level definition,
 * the GameManager and the store controller, and after that messages and button presses drive it.
 * Mode, can_fire and the time scale together decide whether play is running, so pause and resume
 * change Mode and the time scale as a pair. The end of a mission arrives once through
 * game_is_ended, which scores and pays at once and moves Mode to 2 a second later. Coins, unlocked
 * levels and saved rockets live in the profile, while the level number passes to the next scene
 * through the static GameManager::level_no.
 */
#include "game/mission/InGameGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/frontend/read_date.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/store_item_controller.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/ADSS.h"
#include "game/publisher/Share.h"
#include "game/publisher/links.h"

namespace game {
namespace {
// The tutorial step from which the tutorial panel is no longer shown: the tutorial is done. A player who
// left at any earlier step, the zoom step included, finds the panel again and can finish.
constexpr int tutorial_finished_step = 5;
// The tutorial teaches on the first level, the only one a fresh profile has open; on a later level (an agent
// level above all, where a shot before the car stops loses) its "shoot now" would be the wrong lesson.
constexpr int tutorial_level = 1;
// The per-soldier reward is drawn from this range for every mission.
constexpr int soldier_reward_min = 4;
constexpr int soldier_reward_max = 7;
// The level whose first win gives extra air strikes.
constexpr int air_strike_gift_level = 9;
const vx::color countdown_red{1, 0.2f, 0.2f, 1};

// Shows or hides a panel the editor may have left unset.
void show(const vx::ref<vx::game_object>& panel, bool visible) {
  if (panel) panel->set_active(visible);
}

void set_text(const vx::ref<vx::ui_text>& label, const std::string& text) {
  if (label) label->text = text;
}

// A message to the ad object outside the game; a build without one skips it.
void tell_ads(vx::runtime& world, vx::name message) {
  // The tag is looked up on every call instead of using the ads_obj field, so an ad object that
  // appears or goes away after start is still handled.
  if (vx::game_object* ads = world.find_with_tag(tags::ads_obj))
    world.send_message(*ads, message, {}, vx::send_mode::dont_require_receiver);
}

// A cue to the main camera's sound players; a scene without them stays silent.
void tell_camera(vx::runtime& world, vx::name message) {
  if (vx::ref<vx::camera> main = vx::camera::main())
    world.send_message(main->object(), message, {}, vx::send_mode::dont_require_receiver);
}

void click_sound(vx::runtime& world) { tell_camera(world, msg::play_click_sound); }

vx::player_prefs& prefs() { return vx::player_prefs::current(); }
}  // namespace

// Field strings are the names the editor data uses, and message strings are the names other
// objects send to. make_game_end_mode has to stay registered under its calls name, because
// game_is_ended schedules it by that name and not by a direct call.
void InGameGUI::describe(vx::type_builder<InGameGUI>& t) {
  t.field<&InGameGUI::Mode>("Mode")
      .field<&InGameGUI::can_fire>("can_fire")
      .field<&InGameGUI::should_show_crosshair>("should_show_crosshair")
      .field<&InGameGUI::red_cross_hair>("red_cross_hair")
      .field<&InGameGUI::total_level_rockets>("total_level_rockets")
      .field<&InGameGUI::rocket_remaining>("rocket_remaining")
      .field<&InGameGUI::time_remain>("time_remain")
      .field<&InGameGUI::level_no>("level_no")
      .field<&InGameGUI::is_game_ended>("is_game_ended")
      .field<&InGameGUI::game_status>("game_status")
      .field<&InGameGUI::soldier_killed>("soldier_killed")
      .field<&InGameGUI::head_shot_count>("head_shot_count")
      .field<&InGameGUI::infantry_units_killed>("infantry_units_killed")
      .field<&InGameGUI::heli_destroyed>("heli_destroyed")
      .field<&InGameGUI::total_coins>("total_coins")
      .field<&InGameGUI::player_health>("player_health")
      .field<&InGameGUI::shield_value>("shield_value")
      .field<&InGameGUI::total_air_strikes>("total_air_strikes")
      .field<&InGameGUI::total_medic_packs>("total_medic_packs")
      .field<&InGameGUI::total_shields>("total_shields")
      .field<&InGameGUI::should_show_rate_us>("should_show_rate_us")
      .field<&InGameGUI::ingame_penel>("ingame_penel")
      .field<&InGameGUI::ingame_panel>("ingame_panel")
      .field<&InGameGUI::pause_panel>("pause_panel")
      .field<&InGameGUI::more_game_panal>("more_game_panal")
      .field<&InGameGUI::mission_objective_panel>("mission_objective_panel")
      .field<&InGameGUI::tutorial_panel>("tutorial_panel")
      .field<&InGameGUI::store_panel>("store_panel")
      .field<&InGameGUI::level_success_panel>("level_success_panel")
      .field<&InGameGUI::level_fail_panel>("level_fail_panel")
      .field<&InGameGUI::scrath_panel>("scrath_panel")
      .field<&InGameGUI::rate_us_panel>("rate_us_panel")
      .field<&InGameGUI::share_us_panel>("share_us_panel")
      .field<&InGameGUI::share_added_coins>("share_added_coins")
      .field<&InGameGUI::doubled_panel>("doubled_panel")
      .field<&InGameGUI::not_enough_panel>("not_enough_panel")
      .field<&InGameGUI::loading_obj>("loading_obj")
      .field<&InGameGUI::next_btn>("next_btn")
      .field<&InGameGUI::timer_image>("timer_image")
      .field<&InGameGUI::armour_label>("armour_label")
      .field<&InGameGUI::zoom_btn>("zoom_btn")
      .field<&InGameGUI::rocket_launcher_obj>("rocket_launcher_obj")
      .field<&InGameGUI::air_strike_count>("air_strike_count")
      .field<&InGameGUI::medi_kit_count>("medi_kit_count")
      .field<&InGameGUI::health_value_count>("health_value_count")
      .field<&InGameGUI::enemies_killed_count>("enemies_killed_count")
      .field<&InGameGUI::head_shot_count_text>("head_shot_count_text")
      .field<&InGameGUI::armour_value_count>("armour_value_count")
      .field<&InGameGUI::double_coins_text>("double_coins_text")
      .field<&InGameGUI::game_end_total_coins>("game_end_total_coins")
      .field<&InGameGUI::game_end_enimies_killed_count>("game_end_enimies_killed_count")
      .field<&InGameGUI::time_remain_text>("time_remain_text")
      .message<&InGameGUI::permit_to_fire>(calls::permit_to_fire.str())
      .message<&InGameGUI::update_time_gui>(calls::update_time_gui.str())
      .message<&InGameGUI::make_game_end_mode>(calls::make_game_end_mode.str())
      .message<&InGameGUI::game_is_ended>(msg::game_is_ended.str())
      .message<&InGameGUI::health_changes>(msg::health_changes.str())
      .message<&InGameGUI::bullet_fired>(msg::bullet_fired.str())
      .message<&InGameGUI::refresh_values>(msg::refresh_values.str())
      .message<&InGameGUI::update_soldier_killed>(msg::update_soldier_killed.str())
      .message<&InGameGUI::start_play>(msg::start_play.str())
      .message<&InGameGUI::mission_objective_ok_pressed>(msg::mission_objective_ok_pressed.str())
      .message<&InGameGUI::paused_btn_pressed>(msg::paused_btn_pressed.str())
      .message<&InGameGUI::resume_pressed>(msg::resume_pressed.str())
      .message<&InGameGUI::show_ads>(msg::show_ads.str())
      .message<&InGameGUI::restart_btn_pressed>(msg::restart_btn_pressed.str())
      .message<&InGameGUI::home_btn_pressed>(msg::home_btn_pressed.str())
      .message<&InGameGUI::next_button_pressed>(msg::next_button_pressed.str())
      .message<&InGameGUI::rate_us_pressed>(msg::rate_us_pressed.str())
      .message<&InGameGUI::buy_button_pressed>(msg::buy_button_pressed.str())
      .message<&InGameGUI::air_strike_pressed>(msg::air_strike_pressed.str())
      .message<&InGameGUI::medi_kit_pressed>(msg::medi_kit_pressed.str())
      .message<&InGameGUI::reward_video_add_coins>(msg::reward_video_add_coins.str())
      .message<&InGameGUI::watch_video_for_double_coins>(msg::watch_video_for_double_coins.str())
      .message<&InGameGUI::share_game>(msg::share_game.str())
      .message<&InGameGUI::simple_share>(msg::simple_share.str())
      .message<&InGameGUI::share_close_btn>(msg::share_close_btn.str())
      .message<&InGameGUI::ok_pressed_doubled>(msg::ok_pressed_doubled.str())
      .message<&InGameGUI::ok_pressed_share_added_coins>(msg::ok_pressed_share_added_coins.str())
      .message<&InGameGUI::open_more_games>(msg::open_more_games.str())
      .message<&InGameGUI::open_fb_link>(msg::open_fb_link.str())
      .message<&InGameGUI::coins_add_pressed>(msg::coins_add_pressed.str())
      .message<&InGameGUI::check_is_Vidnet_avail>(msg::check_is_Vidnet_avail.str())
      .message<&InGameGUI::check_for_rockets>(msg::check_for_rockets.str());
}

void InGameGUI::awake() {
  Mode = 0;
  player_health = 100;
  vx::application::set_sleep_timeout(vx::application::never_sleep);
  vx::application::set_orientation(vx::screen_orientation::landscape_left);
  show(more_game_panal, false);
}

// The spawner computed the budget (with the saved rockets) at its creation, so this copy is the final one.
void InGameGUI::start() {
  // A copy for this mission. Scoring and the next button work from the copy, while the tutorial
  // check reads GameManager::level_no directly.
  level_no = GameManager::level_no;
  if (vx::game_object* env = world().find_with_tag(tags::env))
    arrayy_start_pos_script = env->get_component<array_start_pos>();
  total_level_rockets = enemy_spawner::max_rockets;
  if (vx::game_object* items = world().find_with_tag(tags::store_item_controller))
    store_controller = items->get_component<store_item_controller>();
  last_saved_missile_count = prefs().get_int(keys::saved_missiles, 0);
  manager_script = object().get_component<GameManager>();
  ads_obj = world().find_with_tag(tags::ads_obj);
  // Firing stays blocked until permit_to_fire has run its delay; nothing else in this class sets
  // the flag.
  can_fire = false;
  red_cross_hair = false;
  // Writes the 0 only when the key is absent, so a value stored earlier survives each new mission.
  if (!prefs().has_key(keys::video_watched)) prefs().set_int(keys::video_watched, 0);
  update_soldier_killed();
  // Zero damage puts the labels in their opening state: health 100, no shield, armour label
  // hidden.
  health_changes(0);
  vx::application::set_orientation(vx::screen_orientation::landscape_left);
  // The flag is static and therefore outlives the scene. Without this reset an arrival in the
  // previous mission would let bullet_fired accept early shots in this one.
  agent_arrive_or_not = false;
  // is_prisonor_level marks the timed levels. The others lose the clock frame and text, and their
  // time_remain stays at the full time as far as the HUD is concerned, since update_time_gui
  // returns early for them. With no level definition neither branch runs.
  if (arrayy_start_pos_script && !arrayy_start_pos_script->is_prisonor_level) {
    show(timer_image, false);
    if (time_remain_text) time_remain_text->set_enabled(false);
    time_remain = arrayy_start_pos_script->total_time;
  } else if (arrayy_start_pos_script) {
    // Until the countdown's first second has passed, the clock shows the full time.
    set_text(time_remain_text, countdown_text(arrayy_start_pos_script->total_time));
  }
  language_number = prefs().get_int(keys::language_selected);
  if (read_date::dev_release) show_ads();
}

vx::routine InGameGUI::permit_to_fire() {
  co_await vx::seconds(fire_permission_delay);
  can_fire = true;
}

std::string InGameGUI::countdown_text(float seconds_left) {
  // Rounding comes before the split into minutes and seconds: 59.6 becomes 60 and reads "01:00",
  // and 75.4 becomes 75 and reads "01:15". Negative times are held at 0, so an overshoot of the
  // countdown reads "00:00".
  const long whole = std::max(0L, std::lround(seconds_left));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
  return text;
}

void InGameGUI::update_time_gui() {
  // Once the mission has ended the clock freezes at its last text, and a countdown that runs on
  // cannot report a loss after a win.
  if (is_game_ended || !arrayy_start_pos_script || !arrayy_start_pos_script->is_prisonor_level) return;
  set_text(time_remain_text, countdown_text(time_remain));
  // The loss tests the unrounded time. At 0.4 seconds the clock already reads "00:00", but the
  // mission goes on until the value reaches 0 or less.
  if (time_remain <= 0 && manager_script) manager_script->game_lost_called();
  if (time_remain <= countdown_warning && time_remain_text) time_remain_text->tint = countdown_red;
}

void InGameGUI::update_soldier_killed() {
  // Reads the static GameManager counters and not the members of the same name, which stay at 0
  // until calculate_scores copies them. That is why this works both during play and on the result
  // screen.
  const std::string kills = std::to_string(GameManager::soldier_killed);
  set_text(enemies_killed_count, kills);
  set_text(head_shot_count_text, std::to_string(GameManager::head_shot_count));
  set_text(game_end_enimies_killed_count, kills);
}

void InGameGUI::health_changes(int overall_damage) {
  // Damage is a running total, not a single hit, and armour is damage below zero. A total of 40
  // gives health 60; -30 gives 130, split into health 100 and shield 30; 120 gives -20, held at 0.
  // Reaching 0 here only changes what is shown and does not end the mission.
  int health = 100 - overall_damage;
  int shield = 0;
  if (health > 100) {
    shield = health - 100;
    health = 100;
  } else if (health < 0) {
    health = 0;
  }
  player_health = health;
  shield_value = shield;
  if (shield >= 1) {
    show(armour_label, true);
    set_text(armour_value_count, std::to_string(shield));
  } else {
    show(armour_label, false);
  }
  set_text(health_value_count, std::to_string(health));
}

// Levels where the agents must arrive before the first shot fail on an early hit.
void InGameGUI::bullet_fired() {
  const array_start_pos* level = arrayy_start_pos_script.get();
  // These two kinds of level allow shots at any time. Without a level definition the check is
  // passed over, so the arrival flag alone decides.
  if (level && (level->is_escape_mission || level->is_simple_level)) return;
  if (agent_arrive_or_not) return;
  if (manager_script) manager_script->game_lost_called();
}

void InGameGUI::refresh_values() {
  if (store_controller) store_controller->calculate_variable_values();
}

void InGameGUI::start_play() {
  // A pause leaves the time scale at 0, so it is put back before the scene is built again.
  world().set_time_scale(1);
  vx::scene_manager::current().reload_active_scene();
}

void InGameGUI::game_is_ended(bool status) {
  // Later calls are dropped, so a loss reported after a win can neither change the result nor pay
  // a second time.
  if (is_game_ended) return;
  is_game_ended = true;
  // Has to be set before calculate_scores, which reads it to choose between paying with the
  // success panel and showing the failure panel.
  game_status = status;
  calculate_scores();
  // Only the change of Mode waits; the score, the payment and the result panel are already done
  // when this is scheduled.
  invoke(calls::make_game_end_mode, game_end_mode_delay);
}

void InGameGUI::make_game_end_mode() { Mode = 2; }

void InGameGUI::calculate_scores() {
  tell_ads(world(), msg::show_banner);
  soldier_killed = GameManager::soldier_killed;
  head_shot_count = GameManager::head_shot_count;
  infantry_units_killed = GameManager::humvee_destroyed;
  heli_destroyed = GameManager::heli_destroyed;
  // Drawn once per mission, so every soldier in it is worth the same amount.
  const int per_soldier = vx::rng().range(soldier_reward_min, soldier_reward_max);
  // With 2 head shots, 1 humvee, 10 soldiers at 5 coins and no helicopter this is 10 + 5 + 50 + 0
  // = 65. If the level is number 3 and also the newest, the bonus below adds 5 * 3 + 20 = 35,
  // giving 100.
  int reward = 5 * head_shot_count + 5 * infantry_units_killed + per_soldier * soldier_killed + 10 * heli_destroyed;
  const int unlocked = prefs().get_int(keys::levels_unlocked);
  // Replaying a level below the highest unlocked one earns the kill reward only: no bonus, no gift
  // and no further unlock.
  const bool newest_level = level_no >= unlocked;
  if (newest_level) reward += 5 * level_no + 20;
  // The member holds this mission's reward, while the profile key of the same name holds the
  // player's balance. It is filled after a loss too, although only a win adds it to the balance.
  total_coins = reward;
  // Opens the single doubling that reward_video_add_coins allows for this result.
  coins_doubled = false;
  update_soldier_killed();
  show(ingame_penel, false);
  show(pause_panel, false);
  show(scrath_panel, false);
  if (game_status) {
    prefs().set_int(keys::total_coins, prefs().get_int(keys::total_coins) + reward);
    if (newest_level) {
      // Compares the value read before the increment below. Winning at 9 moves the profile to 10,
      // so replaying that level does not give the air strikes again.
      if (unlocked == air_strike_gift_level)
        prefs().set_int(keys::air_strike_count, prefs().get_int(keys::air_strike_count) + level_nine_air_strikes);
      prefs().set_int(keys::levels_unlocked, unlocked + 1);
    }
    tell_camera(world(), msg::play_mission_accomplish_sound);
    show(level_success_panel, true);
    set_text(game_end_total_coins, std::to_string(reward));
  } else {
    show_ads();
    show(level_fail_panel, true);
  }
  // Runs after a win and a loss alike, so the offers, the next button and the rocket count are
  // handled in both cases.
  check_is_Vidnet_avail();
  check_for_rockets();
}

// The opening pan paused the game behind the objective panel; the OK resumes it. Only the first press counts.
void InGameGUI::mission_objective_ok_pressed() {
  if (once_pressed) return;
  once_pressed = true;
  world().set_time_scale(1);
  show(mission_objective_panel, false);
  // ingame_panel and ingame_penel are separate objects. This one is switched on once here, while
  // pause, resume and the result screen switch the other.
  show(ingame_panel, true);
  tell_ads(world(), msg::hide_banner);
  if (prefs().get_int(keys::tut) != tutorial_finished_step && GameManager::level_no == tutorial_level)
    show(tutorial_panel, true);
}

void InGameGUI::paused_btn_pressed() {
  tell_ads(world(), msg::show_banner);
  show(ingame_penel, false);
  show(pause_panel, true);
  show(more_game_panal, true);
  // Two separate stops: the time scale halts everything that runs on game time, including the
  // delays of permit_to_fire and make_game_end_mode, and Mode 1 tells components that run every
  // frame to hold.
  world().set_time_scale(0);
  Mode = 1;
  show_ads();
  click_sound(world());
}

void InGameGUI::resume_pressed() {
  tell_ads(world(), msg::hide_banner);
  // Reverses the pause: whatever paused_btn_pressed shows, hides or stops has to be undone here,
  // so a step added there needs its counterpart in this method. can_fire is left alone by both and
  // keeps its value across a pause.
  world().set_time_scale(1);
  Mode = 0;
  show(ingame_penel, true);
  show(more_game_panal, false);
  show(pause_panel, false);
  click_sound(world());
}

void InGameGUI::show_ads() { tell_ads(world(), msg::start_ad); }

// The loading screen takes over from here; without one the request is logged and the HUD stays.
static void start_loading(vx::runtime& world, const vx::ref<vx::game_object>& loading, vx::name message,
                          vx::message_arg arg) {
  if (!loading) {
    vx::log_error("InGameGUI: no loading_obj to run \"" + message.str() + "\"");
    return;
  }
  loading->set_active(true);
  // Sent without dont_require_receiver, unlike the ad and sound messages, because a loading screen
  // is expected to answer. The panel is switched on before the message goes out.
  world.send_message(*loading, message, std::move(arg));
}

void InGameGUI::restart_btn_pressed() {
  // Game time may still be stopped by a pause. It is restored first so that the loading screen and
  // the scene after it do not start at time scale 0.
  world().set_time_scale(1);
  start_loading(world(), loading_obj, msg::start_loading_loaded, {});
  click_sound(world());
}

void InGameGUI::home_btn_pressed() {
  world().set_time_scale(1);
  // Passes the scene to load as an argument, whereas a restart sends start_loading_loaded with
  // none.
  start_loading(world(), loading_obj, msg::start_loading, std::string(scenes::main_menu));
  click_sound(world());
}

void InGameGUI::next_button_pressed() {
  world().set_time_scale(1);
  level_no += 1;
  // The static carries the number over the scene change: after level 7 it holds 8, and start() of
  // the next HUD copies it back into level_no.
  GameManager::level_no = level_no;
  start_loading(world(), loading_obj, msg::start_loading, std::string(scenes::mission));
}

// A build whose rate link was never set has nothing to open, so the player has not rated either.
void InGameGUI::rate_us_pressed() {
  if (links::rate_us_link.empty()) {
    vx::report_misuse("InGameGUI: the rate button has no rate link to open",
                      "set the store links on the scene's links component", vx::log_level::warning);
    return;
  }
  vx::application::open_url(links::rate_us_link);
  // Records that the link was opened, not that a rating was given. From then on
  // check_is_Vidnet_avail no longer shows the rate panel.
  prefs().set_int(keys::rate_us_pressed, 1);
  click_sound(world());
}

// The store remembers which panel opened it, so its back button returns there.
static void open_store(vx::runtime& world, const vx::ref<vx::game_object>& store,
                       const vx::ref<vx::game_object>& from) {
  show(store, true);
  if (store) world.send_message(*store, msg::set_prev_panel, from);
  show(from, false);
}

void InGameGUI::buy_button_pressed() {
  // The failure panel is handed over as the origin; the item buttons hand over the HUD panel
  // instead.
  open_store(world(), store_panel, level_fail_panel);
  click_sound(world());
}

void InGameGUI::air_strike_pressed() {
  // The count is not lowered here. Within this class the total changes only in
  // set_items_gui_values, so the store controller has to hand over the new counts after a strike.
  if (total_air_strikes > 0) {
    if (store_controller) store_controller->bombard_enemies();
    tell_camera(world(), msg::play_request_air_strike);
  } else {
    open_store(world(), store_panel, ingame_penel);
  }
}

void InGameGUI::medi_kit_pressed() {
  // Follows the same rule as the air strikes: a kit in stock is used through the store controller,
  // and an empty stock opens the store in place of the HUD panel.
  if (total_medic_packs > 0) {
    if (store_controller) store_controller->use_medic_kit();
  } else {
    open_store(world(), store_panel, ingame_penel);
  }
}

// Paid once per result screen, however often the video's completion is reported.
void InGameGUI::reward_video_add_coins() {
  if (coins_doubled) return;
  coins_doubled = true;
  // Pays the undoubled amount, because the win has already paid it once. With a reward of 100 and
  // a balance of 600, the balance becomes 700 and the text then shows 200. Doubling total_coins
  // before this line would pay too much.
  prefs().set_int(keys::total_coins, prefs().get_int(keys::total_coins) + total_coins);
  show(doubled_panel, true);
  total_coins *= 2;
  set_text(double_coins_text, std::to_string(total_coins));
  set_text(game_end_total_coins, std::to_string(total_coins));
}

void InGameGUI::watch_video_for_double_coins() {
  ADSS& ads = ADSS::Ins();
  // By handle: the player may leave the result screen before the video's reward arrives.
  ads.rewardCallback = [gui = vx::ref<InGameGUI>(this)] {
    if (gui) gui->reward_video_add_coins();
  };
  // Called after the callback is in place, so a reward reported straight away still finds it.
  ads.ShowRewardVideoAd();
}

static void share_through_scene(vx::runtime& world) {
  // A scene without a Share object skips the sharing and carries on.
  if (Share* share = world.find_object_of_type<Share>()) share->share_game();
}

void InGameGUI::share_game() {
  // Keeps check_is_Vidnet_avail from showing the share panel again on later result screens.
  prefs().set_int(keys::share_us_propmt, 1);
  share_through_scene(world());
  prefs().set_int(keys::total_coins, prefs().get_int(keys::total_coins) + share_reward);
  // The reward goes to the profile balance and to the mission figure alike, so the result text
  // agrees with what was paid: 65 becomes 165.
  total_coins += share_reward;
  set_text(game_end_total_coins, std::to_string(total_coins));
  show(share_us_panel, false);
  show(share_added_coins, true);
}

void InGameGUI::simple_share() { share_through_scene(world()); }

void InGameGUI::share_close_btn() { show(share_us_panel, false); }

void InGameGUI::ok_pressed_doubled() { show(doubled_panel, false); }

void InGameGUI::ok_pressed_share_added_coins() {
  show(share_us_panel, false);
  show(share_added_coins, false);
}

void InGameGUI::open_more_games() { vx::application::open_url(links::more_games_link1); }

void InGameGUI::open_fb_link() { vx::application::open_url(links::fb_link); }

void InGameGUI::coins_add_pressed() { show(not_enough_panel, true); }

void InGameGUI::check_is_Vidnet_avail() {
  show_ads();
  // The counter is static and begins at 1, so the first result screen makes it 2 and shows no
  // offer, the second makes it 3 and may show one, and so on in turn.
  rate_us_iterator += 1;
  const bool odd = rate_us_iterator % 2 != 0;
  // On odd counts the rate panel comes first and returns until the link has been opened. After
  // that, odd counts show the share panel until the game has been shared for the reward.
  if (prefs().get_int(keys::rate_us_pressed, 0) == 0 && odd) {
    show(rate_us_panel, true);
    should_show_rate_us = true;
  } else if (prefs().get_int(keys::share_us_propmt, 0) != 0 || !odd) {
    // Reached on even counts, or when the player has already both rated and shared. Both panels
    // are hidden so that no offer stays on screen.
    show(rate_us_panel, false);
    show(share_us_panel, false);
  } else {
    should_show_rate_us = false;
    show(rate_us_panel, false);
    show(share_us_panel, true);
  }
  show(next_btn, true);
}

void InGameGUI::check_for_rockets() {
  // Rockets beyond the saved ones belong to the level and are not carried over. With 3 saved and 5
  // left the profile keeps 3; with 3 saved and 1 left it drops to 1. The profile is read again
  // here, so a count changed during the mission is respected.
  prefs().set_int(keys::saved_missiles, std::min(prefs().get_int(keys::saved_missiles), rocket_remaining));
}

void InGameGUI::set_items_gui_values(int air_strikes, int medic_packs, int shields) {
  // These totals decide whether the air strike and medic buttons use an item or open the store, so
  // they have to be kept in step with the texts set below.
  total_air_strikes = air_strikes;
  total_medic_packs = medic_packs;
  total_shields = shields;
  set_text(air_strike_count, std::to_string(air_strikes));
  set_text(medi_kit_count, std::to_string(medic_packs));
}

VX_REGISTER_COMPONENT(InGameGUI)

}  // namespace game
