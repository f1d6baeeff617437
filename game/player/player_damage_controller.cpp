/*
 * Keeps one running damage total that starts below zero with armour and kills at lethal_damage.
 * Hits come in through make_damage, which checks the damage window, adds the amount, announces
 * death and restarts the window timer. The kill sequence ends in the same method, so death is
 * handled in one place. start has to run before the first hit, because it resets the total and
 * sets the window length.
 */
#include "game/player/player_damage_controller.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

// The name lets make_damage stop the window timer alone; the kill sequence is started without it
// and keeps running.
const vx::name window_routine{"reopen_window"};

}  // namespace

void player_damage_controller::describe(vx::type_builder<player_damage_controller>& t) {
  t.field<&player_damage_controller::overall_damage>("overall_damage")
      .field<&player_damage_controller::can_damage>("can_damage")
      .field<&player_damage_controller::is_player_dead>("is_player_dead")
      .field<&player_damage_controller::level_no>("level_no")
      .field<&player_damage_controller::healed_time>("healed_time")
      .field<&player_damage_controller::scraths>("scraths")
      .field<&player_damage_controller::ingame_panel>("ingame_panel")
      .field<&player_damage_controller::ragdol_player>("ragdol_player")
      .message<&player_damage_controller::make_damage>(msg::make_damage.str())
      .message<&player_damage_controller::use_medic_kit>(msg::use_medic_kit.str())
      .message<&player_damage_controller::kill_the_player>(msg::kill_the_player.str());
}

float player_damage_controller::window_for_level(int level) {
  // Level 6 gives 1.2 - 0.3 = 0.9 seconds; from level 18 on the lower bound of 0.3 holds.
  return std::clamp(1.2f - 0.05f * static_cast<float>(level), 0.3f, 1.2f);
}

// Absent means no armour: only an armour actually chosen is taken from the stock.
void player_damage_controller::start() {
  vx::player_prefs& prefs = vx::player_prefs::current();
  const int armour = prefs.get_int(keys::armour_selected, -1);
  if (armour == -1) {
    overall_damage = 0;
  } else {
    // Armour 2 starts the total at -140, so it takes 240 points of damage to reach 100. Armour 0
    // is a real choice as well and gives a buffer of 100.
    overall_damage = -(20.0f * static_cast<float>(armour) + 100.0f);
    const std::string stock = keys::shield_key(armour);
    prefs.set_int(stock, std::max(0, prefs.get_int(stock) - 1));
    // Clearing the choice keeps the next start from using up another armour unasked.
    prefs.set_int(keys::armour_selected, -1);
  }
  can_damage = true;
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_obj = hud ? hud->self() : vx::ref<vx::game_object>();
  level_no = GameManager::level_no;
  healed_time = window_for_level(level_no);
  show_damage();
}

void player_damage_controller::make_damage(float amount) {
  // Tests the single hit, not the total: 12 opens a closed window, while 11 is dropped there.
  if (amount >= heavy_hit) {
    stop_routine(window_routine);
    can_damage = true;
  } else if (!can_damage) {
    return;
  }
  // Without this check each later hit that gets through would announce the death again.
  if (is_player_dead) return;
  can_damage = false;
  overall_damage += amount;
  if (overall_damage >= lethal_damage) {
    is_player_dead = true;
    if (gui_obj) world().send_message(*gui_obj, msg::player_dead);
    if (vx::ref<vx::camera> cam = vx::camera::main())
      world().send_message(cam->object(), msg::play_player_killed_sound, {}, vx::send_mode::dont_require_receiver);
  }
  show_damage();
  stop_routine(window_routine);
  // The wait counts from the latest accepted hit. With healed_time at 0.9, a light hit at 0 s and
  // a heavy one at 0.5 s keep the window closed until 1.4 s.
  start_routine(reopen_window(), window_routine);
}

vx::routine player_damage_controller::reopen_window() {
  co_await vx::seconds(healed_time);
  can_damage = true;
}

void player_damage_controller::use_medic_kit() {
  overall_damage = 0;
  show_damage();
}

void player_damage_controller::show_damage() {
  // The cast drops the fraction, so 99.6 is reported as 99 while the player still lives. With
  // armour left the reported number is negative.
  if (gui_obj) world().send_message(*gui_obj, msg::health_changes, static_cast<int>(overall_damage));
}

void player_damage_controller::kill_the_player() {
  if (scraths) scraths->set_active(true);
  if (ingame_panel) ingame_panel->set_active(false);
  start_routine(ragdoll_then_death());
}

// Without a level ("env") or its start point the ragdoll is left out, but the player still dies.
vx::routine player_damage_controller::ragdoll_then_death() {
  co_await vx::seconds(0.25f);
  vx::game_object* env = world().find_with_tag(tags::env);
  const array_start_pos* level = env ? env->get_component<array_start_pos>() : nullptr;
  // The ragdoll is placed at the level's start point but takes its facing from the player's
  // present rotation.
  if (ragdol_player && level && level->player_start_pos)
    vx::instantiate(world(), ragdol_player, level->player_start_pos->position(), transform().rotation());
  co_await vx::seconds(1.2f);
  // Comes 0.25 + 1.2 = 1.45 seconds after the sequence began. Being a heavy hit it ignores the
  // window, and from -140 it still leaves 860. If another hit killed the player during the waits,
  // it has no further effect.
  make_damage(kill_damage);
}

VX_REGISTER_COMPONENT(player_damage_controller)

}  // namespace game
