/*
 * Holds the mission's working copy of three item counts and spends air strikes and medic kits from
 * it. start() finds the HUD and the player and loads the counts; each use then lowers the field,
 * stores it in the profile and passes all three counts to the HUD. Uses work from the fields, so a
 * count changed in the profile elsewhere has to be picked up through calculate_variable_values()
 * first, or the next use overwrites it.
 */
#include "game/mission/store_item_controller.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

void write_default(std::string_view key, int value) {
  vx::player_prefs& prefs = vx::player_prefs::current();
  // Writes only when the key is absent. The store component seeds the air strike and medic keys
  // with 4 and 2, so on a fresh profile whichever awake() runs first decides the counts.
  if (!prefs.has_key(key)) prefs.set_int(key, value);
}

/// Where a jet is sent: the player, else the main camera, else the origin.
vx::vec3 aim_point(const vx::runtime& world) {
  if (vx::game_object* player = world.find_with_tag(tags::Player)) return player->transform().position();
  if (vx::ref<vx::camera> main = vx::camera::main()) return main->transform().position();
  return {};
}

}  // namespace

void store_item_controller::describe(vx::type_builder<store_item_controller>& t) {
  t.field<&store_item_controller::air_strike_count>("air_strike_count")
      .field<&store_item_controller::medic_pack_count>("medic_pack_count")
      .field<&store_item_controller::shield_count>("shield_count")
      .field<&store_item_controller::player>("player")
      .field<&store_item_controller::gui_script>("gui_script")
      .field<&store_item_controller::jet>("jet");
}

void store_item_controller::awake() {
  write_default(keys::air_strike_count, 1);
  write_default(keys::medic_pack_count, 1);
  write_default(keys::shield_count, 0);
}

void store_item_controller::start() {
  // The HUD is looked up before the counts are loaded, since calculate_variable_values() passes
  // them on only if gui_script is already set.
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) gui_script = hud->get_component<InGameGUI>();
  calculate_variable_values();
  player = world().find_with_tag(tags::Player);
}

void store_item_controller::calculate_variable_values() {
  const vx::player_prefs& prefs = vx::player_prefs::current();
  air_strike_count = prefs.get_int(keys::air_strike_count);
  medic_pack_count = prefs.get_int(keys::medic_pack_count);
  shield_count = prefs.get_int(keys::shield_count);
  if (gui_script) gui_script->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

void store_item_controller::bombard_enemies() {
  if (air_strike_count <= 0) return;
  const vx::vec3 p = aim_point(world());
  if (jet) {
    // The jet starts 10 units to the side of the target and 2 below it, then turns to face it: a
    // target at (50, 3, 20) gives a start at (40, 1, 20).
    vx::game_object& plane = vx::instantiate(world(), jet, {p.x - 10, p.y - 2, p.z}, vx::quat::identity());
    plane.transform().look_at(p);
  }
  consume_air_strike();
}

void store_item_controller::consume_air_strike() {
  // The check is repeated here because this method is public and can be called without the one in
  // bombard_enemies().
  if (air_strike_count > 0) air_strike_count -= 1;
  vx::player_prefs::current().set_int(keys::air_strike_count, air_strike_count);
  if (gui_script) gui_script->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

// A kit is never spent on a player who is gone or switched off: nothing would be healed.
void store_item_controller::use_medic_kit() {
  vx::game_object* target = player.get();
  // The player was found once, in start(), and may have been destroyed or deactivated since, so it
  // is checked at each use.
  if (!target || !target->active_in_hierarchy() || medic_pack_count <= 0) return;
  world().send_message(*target, msg::use_medic_kit, {}, vx::send_mode::dont_require_receiver);
  medic_pack_count -= 1;
  vx::player_prefs::current().set_int(keys::medic_pack_count, medic_pack_count);
  if (gui_script) gui_script->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

VX_REGISTER_COMPONENT(store_item_controller)

}  // namespace game
