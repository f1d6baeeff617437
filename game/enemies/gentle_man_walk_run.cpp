/*
 * Moves the agent between tagged route points and reports the loss when a high-value target
 * completes the route. Walking is driven by `dest_pos` and `walk_or_run`: go_to() sets both,
 * update() steps toward the point, and arrived() either starts a talk or ends the route. During a
 * talk `dest_pos` already holds the next stop while `walk_or_run` is off, and update() sets him
 * walking once the talk clip is nearly over. An alarm skips the remaining talks.
 */
#include "game/enemies/gentle_man_walk_run.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/soldier_anim.h"
#include "game/enemies/soldier_steps.h"
#include "game/mission/GameManager.h"
#include "game/mission/class_of_trans.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/golden_effect_controller.h"
#include "game/weapons/identity_shower.h"

namespace game {
namespace {

const vx::name attack_start{"attack_start"};
const vx::name talk{"talk"};
const vx::name last_talk{"last_talk"};

}  // namespace

void gentle_man_walk_run::describe(vx::type_builder<gentle_man_walk_run>& t) {
  t.field<&gentle_man_walk_run::points_to_go>("points_to_go")
      .field<&gentle_man_walk_run::is_escape_mission>("is_escape_mission")
      .field<&gentle_man_walk_run::speed>("speed")
      .field<&gentle_man_walk_run::anim_controller>("anim_controller")
      .field<&gentle_man_walk_run::my_spawn_id_is>("my_spawn_id_is")
      .message<&gentle_man_walk_run::my_spawn_is_gentleman_is>(msg::my_spawn_is_gentleman_is.str())
      .message<&gentle_man_walk_run::start_action>(msg::start_action.str());
}

void gentle_man_walk_run::set_bool(vx::name parameter, bool value) const {
  if (vx::animator* a = anim_controller.get()) a->set_bool(parameter, value);
}

// A list too short for the index leaves the agent where he is instead of reading past it.
vx::transform* gentle_man_walk_run::route_point(vx::name list, int index) const {
  vx::game_object* o = world().find_with_tag(list);
  const class_of_trans* points = o ? o->get_component<class_of_trans>() : nullptr;
  if (!points || index < 0 || index >= static_cast<int>(points->trasn.size())) return nullptr;
  return points->trasn[static_cast<size_t>(index)].get();
}

// A null destination is the way to stop: it clears the target, turns walking off and puts the
// animator at idle speed.
void gentle_man_walk_run::go_to(vx::transform* destination) {
  dest_pos = destination;
  walk_or_run = destination != nullptr;
  if (vx::animator* a = anim_controller.get(); a && a->has_parameter(soldier_anim::mover_speed))
    a->set_float(soldier_anim::mover_speed, walk_or_run ? soldier_anim::walk_speed : soldier_anim::idle_speed);
}

void gentle_man_walk_run::start() {
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) game_manager_script = hud->get_component<GameManager>();
  // The search begins at this object and climbs through its parents, ending at the first damage
  // component found.
  for (vx::transform* t = &transform(); t && !enemy_damage_script; t = t->parent())
    enemy_damage_script = t->object().get_component<enemy_damage>();
  if (!anim_controller) anim_controller = object().get_component_in_children<vx::animator>();
  if (is_escape_mission) {
    set_bool(attack_start, true);
    speed = vx::rng().range(1.0f, 2.0f);
    go_to(route_point(tags::gentle_man_pos, local_temp));
  } else {
    // The spawn id is read only here, so its message must arrive before start-up to affect the
    // route.
    go_to(route_point(tags::gentle_man_dest_pos, my_spawn_id_is));
  }
}

void gentle_man_walk_run::update() {
  // A golden bullet freezes walking, talking and the alarm check; the alarm flag is polled, so one
  // still set afterwards is acted on then.
  if (golden_effect_controller::is_golden_bullet) return;
  if (const enemy_damage* d = enemy_damage_script.get(); d && d->is_dead) return;
  if (const vx::animator* a = anim_controller.get(); a && !once) {
    const vx::animator_state_info s = a->current_state();
    if (s.is_name(last_talk) && s.normalized_time >= talk_done_at) {
      go_to(dest_pos.get());
      once = true;
      set_bool(talk, false);
    }
  }
  if (walk_or_run) {
    if (vx::transform* to = dest_pos.get()) {
      walk_straight(transform(), to->position(), speed * world().delta_time());
      if (fifth_frame(counter) && (transform().position() - to->position()).length() <= arrival_distance) arrived();
    } else {
      // The destination no longer exists, so he stops and idles instead of walking on the spot.
      go_to(nullptr);
    }
  }
  if (Gun::flag_alarmed && !local_flag_for_alarm) {
    start_action();
    local_flag_for_alarm = true;
  }
}

void gentle_man_walk_run::arrived() {
  vx::transform* next_stop = nullptr;
  // With `points_to_go` at 2, the first arrival makes this 1 and starts the talk with stop 1 as
  // the next target; the second makes it 2 and goes on to the loss check.
  ++local_temp;
  if (local_temp < points_to_go) {
    set_bool(talk, true);
    next_stop = route_point(tags::gentle_man_pos, local_temp);
  }
  // This clears `dest_pos`, so the next stop must be stored after it or it would be lost.
  go_to(nullptr);
  dest_pos = next_stop;  // waits here for the talk to end
  if (local_temp < points_to_go) return;
  GameManager* gm = game_manager_script.get();
  const identity_shower* id = object().get_component_in_children<identity_shower>();
  if (gm && !gm->game_end_called && id && id->target_is_high) gm->game_lost_called();
}

void gentle_man_walk_run::start_action() {
  set_bool(attack_start, true);
  speed = alarmed_speed;
  // Counting the stops as done makes the next arrival skip the talk: with 2 stops he heads for
  // index 1, and arriving raises the count to 3.
  local_temp = points_to_go;
  go_to(route_point(tags::gentle_man_pos, points_to_go - 1));
}

VX_REGISTER_COMPONENT(gentle_man_walk_run)

}  // namespace game
