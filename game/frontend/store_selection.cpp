/*
 * Sells packs for coins and routes the player onward from the store. The profile holds the real
 * balances; the public totals are copies, refreshed by get_count_of_items after each sale. A
 * purchase reads the pressed button's purchase_meta, passes can_pay, writes the profile and then
 * refreshes the labels. Whether a player object existed when the mode was first decided selects
 * between menu and mission behaviour, including stopping game time.
 */
#include "game/frontend/store_selection.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/panel_calls.h"
#include "game/frontend/purchase_meta.h"
#include "game/mission/GameManager.h"
#include "game/mission/show_values.h"
#include "game/mission/store_item_controller.h"
#include "game/profile/vocabulary.h"

namespace game {

void store_selection::describe(vx::type_builder<store_selection>& t) {
  t.field<&store_selection::weapon_sel_panel>("weapon_sel_panel")
      .field<&store_selection::nec_panel>("nec_panel")
      .field<&store_selection::loading_panel>("loading_panel")
      .field<&store_selection::is_game_play>("is_game_play")
      .field<&store_selection::total_coins>("total_coins")
      .field<&store_selection::total_medi_pack>("total_medi_pack")
      .field<&store_selection::total_air_strike_pack>("total_air_strike_pack")
      .field<&store_selection::prev_panel>("prev_panel")
      .field<&store_selection::prev_panel_for_header>("prev_panel_for_header")
      .message<&store_selection::get_count_of_items>(msg::get_count_of_items.str())
      .message<&store_selection::buy_medic_pack>(msg::buy_medic_pack.str())
      .message<&store_selection::buy_air_strike_pack>(msg::buy_air_strike_pack.str())
      .message<&store_selection::buy_armour_pack>(msg::buy_armour_pack.str())
      .message<&store_selection::play_btn_pressed>(msg::play_btn_pressed.str())
      .message<&store_selection::back_pressed>(msg::back_pressed.str())
      .message<&store_selection::set_prev_panel>(msg::set_prev_panel.str())
      .message<&store_selection::prev_panel_rec>(msg::prev_panel_rec.str());
}

// Called from both start and on_enable, so the order of the two does not matter. The first call
// fixes the mode for the life of this component; a player that appears later does not change it.
void store_selection::decide_mode() {
  if (mode_known_) return;
  mode_known_ = true;
  is_game_play = world().find_with_tag(tags::Player) != nullptr;
}

void store_selection::start() {
  decide_mode();
  get_count_of_items();
  if (is_game_play) world().set_time_scale(0);
}

void store_selection::on_enable() {
  decide_mode();
  // Needed at every opening, because on_disable sets the scale back to 1.
  if (is_game_play) world().set_time_scale(0);
  get_count_of_items();
}

// Runs in both modes and sets 1 rather than the scale found at opening, so a mission resumes at
// normal speed.
void store_selection::on_disable() { world().set_time_scale(1); }

void store_selection::get_count_of_items() {
  total_coins = profile().get_int(keys::total_coins, 0);
  total_medi_pack = profile().get_int(keys::medic_pack_count, 0);
  total_air_strike_pack = profile().get_int(keys::air_strike_count, 0);
  // The labels are refreshed after the profile has been read, and in both modes; the item
  // controller below matters in a mission alone.
  for (show_values* label : world().find_objects_of_type<show_values>()) label->show();
  if (!is_game_play) return;
  if (vx::game_object* items = world().find_with_tag(tags::store_item_controller))
    if (auto* controller = items->get_component<store_item_controller>()) controller->calculate_variable_values();
}

// Besides answering, this reloads total_coins from the profile. The buy methods subtract from that
// member, so they must call this first and write the balance straight afterwards.
bool store_selection::can_pay(int price) {
  total_coins = profile().get_int(keys::total_coins, 0);
  if (total_coins >= price) return true;
  show_panel(nec_panel, true);
  // The shortfall panel is told that this store is its previous panel.
  if (nec_panel) world().send_message(*nec_panel, msg::set_prev_panel, object().self());
  return false;
}

void store_selection::buy_pack(const vx::ref<vx::game_object>& obj_clicked, std::string_view count_key) {
  const auto* meta = obj_clicked ? obj_clicked->get_component<purchase_meta>() : nullptr;
  // A negative price would add coins and a count of 0 would sell nothing, so both are refused
  // without a sound. A price of 0 passes as a free pack.
  if (!meta || meta->price < 0 || meta->number_of_items <= 0) return;
  if (can_pay(meta->price)) {
    // Both counts are read again right here: a reward paid while the store was open stays paid.
    profile().set_int(keys::total_coins, total_coins - meta->price);
    // With 500 coins, 2 kits held and a pack of 3 for 200, the profile ends at 300 coins and 5
    // kits.
    profile().set_int(count_key, profile().get_int(count_key, 0) + meta->number_of_items);
    get_count_of_items();
  }
  // The click is heard after a refused payment too.
  click_sound(world());
}

void store_selection::buy_medic_pack(vx::ref<vx::game_object> obj_clicked) {
  buy_pack(obj_clicked, keys::medic_pack_count);
}

void store_selection::buy_air_strike_pack(vx::ref<vx::game_object> obj_clicked) {
  buy_pack(obj_clicked, keys::air_strike_count);
}

void store_selection::buy_armour_pack(vx::ref<vx::game_object> obj_clicked) {
  // Armour is held or not held, so the button's number_of_items plays no part here.
  const auto* meta = obj_clicked ? obj_clicked->get_component<purchase_meta>() : nullptr;
  if (!meta || meta->price < 0) return;
  // The value 0 marks armour as held, so has_key is needed to keep a missing key from being taken
  // for it.
  const bool held = profile().has_key(keys::armour_selected) && profile().get_int(keys::armour_selected) == 0;
  // Armour already held skips can_pay, so no shortfall panel appears for something that would not
  // be sold.
  if (!held && can_pay(meta->price)) {
    profile().set_int(keys::total_coins, total_coins - meta->price);
    profile().set_int(keys::armour_selected, 0);
    profile().set_int(keys::armour_equipped, 1);
    get_count_of_items();
  }
  click_sound(world());
}

void store_selection::play_btn_pressed() {
  if (!is_game_play) {
    show_panel(loading_panel, true);
    if (loading_panel) world().send_message(*loading_panel, msg::start_loading, std::string(scenes::mission));
    object().set_active(false);
    click_sound(world());
    return;
  }
  const GameManager* manager = world().find_object_of_type<GameManager>();
  // Once the mission's end has been requested there is no play to return to, so the loading panel
  // takes over; before that, the previous panel comes back.
  if (manager && manager->game_end_called) {
    object().set_active(false);
    show_panel(loading_panel, true);
    if (loading_panel) world().send_message(*loading_panel, msg::start_loading_loaded);
    click_sound(world());
    return;
  }
  show_panel(prev_panel, true);
  object().set_active(false);
  click_sound(world());
}

void store_selection::back_pressed() {
  if (is_game_play) {
    show_panel(prev_panel, true);
    object().set_active(false);
    return;
  }
  // In the menu the panel recorded by prev_panel_rec comes before the weapon panel. The
  // dereference below relies on this test being false for an empty reference.
  if (panel_on_show(prev_panel_for_header)) {
    prev_panel_for_header->set_active(true);
    object().set_active(false);
    return;
  }
  show_panel(weapon_sel_panel, true);
  object().set_active(false);
  click_sound(world());
}

void store_selection::set_prev_panel(vx::ref<vx::game_object> panel) { prev_panel = panel; }

void store_selection::prev_panel_rec(vx::ref<vx::game_object> panel) { prev_panel_for_header = panel; }

VX_REGISTER_COMPONENT(store_selection)

}  // namespace game
