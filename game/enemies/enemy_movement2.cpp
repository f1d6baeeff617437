/*
 * Walks a soldier along the route of its spawn id and hands it over to enemy_attacking_1 once it
 * is hit or alarmed. update() advances the route and the animator through route_steps::step(),
 * which returns the name of a state that has just ended, and state_ended() picks what follows. The
 * alarm and hit messages only start a reaction or hand over directly; after a reaction, the
 * handover waits for its state to end.
 */
#include "game/enemies/enemy_movement2.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_attacking_1.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/patrol_route.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/route_steps.h"
#include "game/enemies/soldier_anim.h"
#include "game/enemies/soldier_steps.h"
#include "game/enemies/state_follower.h"
#include "game/mission/array_class_of_trans.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {

void enemy_movement2::describe(vx::type_builder<enemy_movement2>& t) {
  t.field<&enemy_movement2::speed>("speed")
      .field<&enemy_movement2::anim_controller>("anim_controller")
      .field<&enemy_movement2::my_spawn_id_is>("my_spawn_id_is")
      .field<&enemy_movement2::switcher>("switcher")
      .message<&enemy_movement2::start_action>(msg::start_action.str())
      .message<&enemy_movement2::my_spawn_id>(msg::my_spawn_id.str())
      .message<&enemy_movement2::request_for_next_pos>(calls::request_for_next_pos.str())
      .message<&enemy_movement2::hit_play_2>(msg::hit_play_2.str())
      .message<&enemy_movement2::start_movement>(msg::start_movement.str())
      .message<&enemy_movement2::stop_movement>(msg::stop_movement.str())
      .message<&enemy_movement2::move_to_next_pos>(msg::move_to_next_pos.str())
      .message<&enemy_movement2::die_animation>(msg::die_animation.str());
}

void enemy_movement2::start() {
  if (!anim_controller) anim_controller = object().get_component_in_children<vx::animator>();
  if (vx::game_object* o = world().find_with_tag(tags::dest_wand)) {
    normal_pos_distributor = o->get_component<position_distributor>();
    wandering_class_trans = o->get_component<array_class_of_trans>();
  }
  // The random wait spreads out the first requests of soldiers that start together.
  invoke(calls::request_for_next_pos, vx::rng().range(0.01f, 0.3f));
  enemy_damage_script = object().get_component_in_parent<enemy_damage>();
}

void enemy_movement2::request_for_next_pos() {
  if (vx::game_object* o = world().find_with_tag(tags::dest_wand))
    wandering_class_trans = o->get_component<array_class_of_trans>();
  vx::transform* next = next_route_point(wandering_class_trans.get(), my_spawn_id_is, switcher);
  if (!next) return;  // no route for this spawn id: the soldier stays where it is
  // Target and moving flag change only when a point was found, so a failed request leaves the
  // previous ones in place.
  target_transform = next;
  route_steps::set_float(*this, soldier_anim::mover_speed, soldier_anim::walk_speed);
  is_normal_moving = true;
}

void enemy_movement2::update() {
  // Nothing advances during the golden bullet, so a state that ends meanwhile is not acted on
  // until it is over.
  if (golden_effect_controller::is_golden_bullet) return;
  if (const enemy_damage* d = enemy_damage_script.get(); d && d->is_dead) return;
  if (const vx::name ended = route_steps::step(*this); !ended.empty()) state_ended(ended);
}

// An ended idle leads to the next route point. An ended first hit leads to the first reaction,
// whose end leads to the attack, while an ended second hit goes to the attack directly. With
// is_chukanna set, the first hit starts no reaction.
void enemy_movement2::state_ended(vx::name state) {
  if (state == soldier_anim::idle_state) {
    route_steps::set_float(*this, soldier_anim::mover_speed, soldier_anim::walk_speed);
    request_for_next_pos();
  } else if (state == soldier_anim::hit_state) {
    route_steps::set_bool(*this, soldier_anim::being_hit, false);
    if (!is_chukanna) route_steps::first_reaction(*this);
  } else if (state == soldier_anim::first_reaction_state) {
    route_steps::set_bool(*this, soldier_anim::being_react, false);
    attack_handover();
  } else if (state == soldier_anim::hit_state_2) {
    route_steps::set_float(*this, soldier_anim::mover_speed, soldier_anim::walk_speed);
    route_steps::set_bool(*this, soldier_anim::being_hit, false);
    attack_handover();
  }
}

void enemy_movement2::attack_handover() {
  set_enabled(false);
  // A request still pending from start() would otherwise set the walk going again after the attack
  // has taken over.
  cancel_invoke(calls::request_for_next_pos);
  if (auto* attack = object().get_component<enemy_attacking_1>()) {
    // The spawn id is copied before enabling, so the attack component has it when it begins to
    // run.
    attack->my_spawn_id_is = my_spawn_id_is;
    attack->set_enabled(true);
  }
}

void enemy_movement2::hit_play_2() { route_steps::hit(*this); }

void enemy_movement2::start_action() {
  if (is_hitted) return;
  // A walking soldier reacts first and is handed over when that state ends. Clearing the flag
  // keeps a second alarm from starting the reaction again.
  if (is_normal_moving) {
    is_normal_moving = false;
    if (!is_chukanna) route_steps::first_reaction(*this);
  } else if (route_steps::get_float(*this, soldier_anim::mover_speed) < soldier_anim::idle_below) {
    route_steps::set_float(*this, soldier_anim::mover_speed, soldier_anim::walk_speed);
    route_steps::set_bool(*this, soldier_anim::running, true);
    route_steps::set_bool(*this, soldier_anim::being_hit, false);
    attack_handover();
  }
}

// Leaves target_transform alone, so move_to_next_pos() carries on to the same point instead of
// drawing a new one.
void enemy_movement2::stop_movement() {
  is_normal_moving = false;
  golden_bullet_start = true;
}

void enemy_movement2::move_to_next_pos() {
  route_steps::set_float(*this, soldier_anim::mover_speed, soldier_anim::walk_speed);
  is_normal_moving = true;
}

void enemy_movement2::die_animation() { route_steps::set_bool(*this, soldier_anim::die, true); }

VX_REGISTER_COMPONENT(enemy_movement2)

}  // namespace game
