/*
 * Keeps a soldier's health and passes the results on to its animator, its movement and attack
 * components, and the HUD. Ordinary hits, barrels and air strikes all go through damage_is, which
 * either tells the active component to play a hit or marks the soldier dead and runs death_steps.
 * Other components read is_dead to stop. Partners are looked up once, by start or by whichever
 * message needs them first.
 */
#include "game/enemies/enemy_damage.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_attacking_1.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/enemy_movement1.h"
#include "game/enemies/enemy_movement2.h"
#include "game/enemies/enemy_movement_static.h"
#include "game/enemies/soldier_anim.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

/// Where a hit shows on a figure without a "chest" child, above its feet.
constexpr float chest_height = 1.15f;

}  // namespace

void enemy_damage::describe(vx::type_builder<enemy_damage>& t) {
  t.field<&enemy_damage::health_value>("health_value")
      .field<&enemy_damage::is_dead>("is_dead")
      .field<&enemy_damage::blood>("blood")
      .field<&enemy_damage::explosion>("explosion")
      .field<&enemy_damage::barrel_explosion>("barrel_explosion")
      .field<&enemy_damage::animator>("animator")
      .message<&enemy_damage::damage_is>(msg::damage_is.str())
      .message<&enemy_damage::die_with_barrel_explosion>(msg::die_with_barrel_explosion.str())
      .message<&enemy_damage::die_with_air_strike>(msg::die_with_air_strike.str())
      .message<&enemy_damage::start_shooting>(msg::start_shooting.str())
      .message<&enemy_damage::golden_shot_stop_navmesh_agent>(msg::golden_shot_stop_navmesh_agent.str())
      .message<&enemy_damage::game_won_called>(msg::game_won_called.str());
}

void enemy_damage::start() { find_partners(); }

// Messages sent right after creation arrive before start: the partners are found on first need.
void enemy_damage::find_partners() {
  if (partners_found_) return;
  // Set before the search and whatever it finds, so the scene is searched once only; a partner
  // missing at that moment stays null.
  partners_found_ = true;
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) {
    game_manager_script = hud->get_component<GameManager>();
    gui_script = hud->get_component<InGameGUI>();
  }
  if (vx::game_object* env = world().find_with_tag(tags::env)) array_start_pos_script = env->get_component<array_start_pos>();
  if (!animator) animator = object().get_component_in_children<vx::animator>();
  agent_ = object().get_component<vx::nav_mesh_agent>();
}

void enemy_damage::damage_is(float amount) {
  if (is_dead) return;
  find_partners();
  if (InGameGUI* gui = gui_script.get()) gui->bullet_fired();
  if (is_dead) return;  // the shot may have ended the mission and the scene with it
  // The fraction is dropped, so 49.9 takes 49.
  health_value -= static_cast<int>(std::trunc(amount));
  show_effect(blood, true);
  if (health_value <= 0) {
    // Raised before death_steps, so that further damage is turned away and the attack component
    // halts.
    is_dead = true;
    death_steps();
    return;
  }
  // A soldier can carry a walking and an attacking component, with the attack disabled until the
  // patrol hands over; the enabled checks let only the running one react.
  if (auto* walker = object().get_component<enemy_movement2>(); walker && walker->is_active_and_enabled())
    walker->hit_play_2();
  if (auto* attacker = object().get_component<enemy_attacking_1>(); attacker && attacker->is_active_and_enabled())
    attacker->play_hit_2();
}

void enemy_damage::death_steps() {
  if (vx::animator* a = animator.get()) {
    // The hit flag is lowered so that it does not compete with the death, and the variant is
    // chosen before the die flag is raised so that it is in place when the death begins.
    a->set_bool(soldier_anim::being_hit, false);
    if (a->has_parameter(soldier_anim::die_variant))
      a->set_integer(soldier_anim::die_variant, vx::rng().range(soldier_anim::die_backward, soldier_anim::die_sideways));
    a->set_bool(soldier_anim::die, true);
  }
  object().set_tag(tags::dead_soldier);
  ++GameManager::soldier_killed;
  if (InGameGUI* gui = gui_script.get()) gui->update_soldier_killed();
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
    world().send_message(*voice, msg::play_you_spotted, {}, vx::send_mode::dont_require_receiver);
  world().destroy(object(), remove_after);
  // The delayed win needs both a level with multiple_agent set and a soldier whose identity_shower
  // says target_is_high; any other death only adds to the count.
  const array_start_pos* level = array_start_pos_script.get();
  if (level && level->multiple_agent && read_bool_field(object(), "identity_shower", "target_is_high"))
    invoke(calls::game_won_called, win_after);
}

// A blast over a body already down draws its effect again but counts nothing twice.
void enemy_damage::die_with_barrel_explosion() {
  // Remembered first because damage_is may change is_dead. On a fresh death the explosion variant
  // then replaces the random one death_steps has just drawn. A survivor gets it too, but its later
  // death draws again where the animator has that parameter.
  const bool was_dead = is_dead;
  damage_is(blast_damage);
  if (vx::animator* a = animator.get(); a && !was_dead && a->has_parameter(soldier_anim::die_variant))
    a->set_integer(soldier_anim::die_variant, soldier_anim::die_explosion);
  show_effect(barrel_explosion, false);
}

void enemy_damage::die_with_air_strike() {
  // Same order as for a barrel: damage first, then the variant, then this strike's own effect at
  // the feet, even over a body.
  const bool was_dead = is_dead;
  damage_is(blast_damage);
  if (vx::animator* a = animator.get(); a && !was_dead && a->has_parameter(soldier_anim::die_variant))
    a->set_integer(soldier_anim::die_variant, soldier_anim::die_explosion);
  show_effect(explosion, false);
}

// enemy_movement1 is told even while disabled, whereas the other movement components must be
// active. The partners are looked up first because the scared run needs the animator.
void enemy_damage::start_shooting() {
  find_partners();
  if (auto* wanderer = object().get_component<enemy_movement1>()) {
    wanderer->start_firing();
    if (vx::animator* a = animator.get()) a->set_bool(soldier_anim::scared_run, true);
  }
  if (auto* walker = object().get_component<enemy_movement2>(); walker && walker->is_active_and_enabled())
    walker->start_action();
  if (auto* stander = object().get_component<enemy_movement_static>(); stander && stander->is_active_and_enabled())
    stander->start_action();
  call_if_active(object(), "gentle_man_walk_run", msg::start_action);
}

void enemy_damage::golden_shot_stop_navmesh_agent() {
  // The flags are written straight into whichever component is active, so nothing has to be sent
  // or animated to stop the soldier.
  if (auto* walker = object().get_component<enemy_movement2>(); walker && walker->is_active_and_enabled()) {
    walker->is_normal_moving = false;
    walker->golden_bullet_start = true;
  }
  if (auto* attacker = object().get_component<enemy_attacking_1>(); attacker && attacker->is_active_and_enabled())
    attacker->is_running = false;
}

void enemy_damage::game_won_called() {
  // Reached through the timed call from death_steps; without a GameManager nothing happens.
  if (GameManager* gm = game_manager_script.get()) gm->game_won_called();
}

void enemy_damage::show_effect(const vx::asset_ref<vx::prefab>& effect, bool at_chest) {
  if (!effect) return;
  // The child is searched for only when a chest effect is wanted. Without one, a figure standing
  // at height 2 shows blood at 3.15, while explosions stay at 2.
  const vx::transform* chest = at_chest ? transform().find("chest") : nullptr;
  const vx::vec3 at = chest ? chest->position()
                            : transform().position() + vx::vec3{0, at_chest ? chest_height : 0.0f, 0};
  vx::instantiate(world(), effect, at, transform().rotation());
}

VX_REGISTER_COMPONENT(enemy_damage)

}  // namespace game
