/*
 * Drives a nav mesh soldier through two phases that share one animator and one agent. While calm,
 * it walks to a wandering point, stops, plays a look-around and draws the next point.
 * start_firing() ends that phase for good and draws firing points, each arriving through
 * receive_firing_point() and travelled to by move_firing_positions() shortly after. update() runs
 * its steps in a fixed order, and later steps act on flags that earlier ones set in the same
 * frame. Death is checked before all of them and gives the reserved points back.
 */
#include "game/enemies/enemy_movement1.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/dest_positions.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/soldier_anim.h"
#include "game/enemies/target_properties.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

/// Arrival checks run when their frame counter passes this.
constexpr int check_every = 4;

// Height counts here: a point 1 unit across and 1 unit up is about 1.41 away, which is not yet an
// arrival.
float flat_distance(vx::vec3 a, vx::vec3 b) { return (a - b).length(); }

}  // namespace

void enemy_movement1::describe(vx::type_builder<enemy_movement1>& t) {
  t.field<&enemy_movement1::anim>("anim")
      .field<&enemy_movement1::recieve_pos_wand>("recieve_pos_wand")
      .field<&enemy_movement1::recieve_pos_firing>("recieve_pos_firing")
      .field<&enemy_movement1::fifteen_times>("fifteen_times")
      .field<&enemy_movement1::firing_mode_activated>("firing_mode_activated")
      .field<&enemy_movement1::altering_look_here_there>("altering_look_here_there")
      .message<&enemy_movement1::start_firing>(msg::start_firing.str())
      .message<&enemy_movement1::move_firing_positions>(calls::move_firing_positions.str())
      .message<&enemy_movement1::golden_shot_stop_navmesh_agent>(msg::golden_shot_stop_navmesh_agent.str());
}

void enemy_movement1::start() {
  if (auto* a = object().get_component_in_children<vx::animator>()) anim = a;
  agent_ = object().get_component<vx::nav_mesh_agent>();
  en_dam = object().get_component<enemy_damage>();
  if (vx::game_object* o = world().find_with_tag(tags::dest_wand)) pos_dest = o->get_component<position_distributor>();
  if (vx::game_object* p = world().find_with_tag(tags::Player)) player_look_pos = &p->transform();
  if (!dest_positions_script)
    if (vx::game_object* o = world().find_with_tag(tags::dest_pos)) dest_positions_script = o->get_component<dest_positions>();
  // Drawn last, because receive_wandering_point() needs agent_ to set out, and the draw itself
  // needs the distributor found above.
  if (position_distributor* d = pos_dest.get()) d->draw_wandering_point(*this, recieve_pos_wand);
}

bool enemy_movement1::in_tagged(vx::name tag) const {
  const vx::animator* a = anim.get();
  return a && a->current_state().is_tag(tag);
}

void enemy_movement1::set(vx::name parameter, bool value) const {
  if (vx::animator* a = anim.get()) a->set_bool(parameter, value);
}

// Aims at the player's position moved to the soldier's own height, so the body turns without
// tilting. When the two nearly coincide there is no direction to face, and the rotation is left
// alone.
void enemy_movement1::face_player() {
  const vx::transform* p = player_look_pos.get();
  if (!p) return;
  vx::vec3 at = p->position();
  at.y = transform().position().y;
  if ((at - transform().position()).length() > 1e-3f) transform().look_at(at);
}

// Drops the path as well as halting, so each new trip has to set a destination and clear the
// stopped flag again.
void enemy_movement1::stop_agent() {
  if (vx::nav_mesh_agent* a = agent_.get()) {
    a->reset_path();
    a->set_is_stopped(true);
  }
}

void enemy_movement1::receive_wandering_point(vx::transform& point, int index) {
  // A wandering point that arrives after the alarm is ignored, or it would pull the soldier away
  // from its firing point.
  if (firing_mode_activated) return;
  target_transform = &point;
  recieve_pos_wand = index;
  // The point and its index are kept, but the agent is not sent there.
  if (stop_next_pos) return;
  target_point_wand = point.position();
  if (vx::nav_mesh_agent* a = agent_.get()) {
    a->set_destination(target_point_wand);
    a->set_is_stopped(false);
  }
}

void enemy_movement1::receive_firing_point(vx::transform& point, int index) {
  target_transform_for_firing = &point;
  recieve_pos_firing = index;
  // The trip starts 0.1 seconds later; if the soldier dies in between, die() cancels it.
  invoke(calls::move_firing_positions, 0.1f);
}

void enemy_movement1::move_firing_positions() {
  if (is_soldier_dead) return;
  if (firing_mode_activated) set(soldier_anim::scared_run, true);
  set(soldier_anim::crouch, false);
  const vx::transform* point = target_transform_for_firing.get();
  if (!point) return;
  target_point_firing = point->position();
  // Clearing this lets cover_arrival() look for the new arrival, since it skips its check while
  // the flag is set.
  crouching = false;
  if (vx::nav_mesh_agent* a = agent_.get()) {
    a->set_destination(target_point_firing);
    a->set_is_stopped(false);
  }
}

void enemy_movement1::draw_firing() {
  // Looked up again here in case start() did not find the object.
  if (!dest_positions_script)
    if (vx::game_object* o = world().find_with_tag(tags::dest_pos)) dest_positions_script = o->get_component<dest_positions>();
  if (dest_positions* d = dest_positions_script.get()) d->draw_firing_point(*this, recieve_pos_firing);
}

void enemy_movement1::start_firing() {
  set(soldier_anim::after_fire_simple_run, false);
  set(soldier_anim::look_here_there, false);
  set(soldier_anim::idle_look, false);
  set(soldier_anim::scared_run, true);
  firsttime_look_towards_player_bool = true;
  firing_mode_activated = true;
  stop_next_pos = true;
  if (!in_tagged(soldier_anim::hit_tag)) set(soldier_anim::scared_run, true);
  // This flag starts true and drops at the first alarm, so repeated alarms refresh the animator
  // flags but do not draw another firing point and restart the run.
  if (is_firing_mode_already_on) {
    is_firing_mode_already_on = false;
    firsttime_look_towards_player_bool = true;
    draw_firing();
  }
}

void enemy_movement1::golden_shot_stop_navmesh_agent() { stop_agent(); }

// The body keeps no points: they go back to the others, and the agent leaves with the soldier.
void enemy_movement1::die() {
  is_soldier_dead = true;
  if (position_distributor* d = pos_dest.get()) d->release(recieve_pos_wand);
  if (dest_positions* d = dest_positions_script.get()) d->release(recieve_pos_firing);
  // The indices are given back first, then set to -1, so the soldier no longer claims either
  // point.
  recieve_pos_wand = recieve_pos_firing = -1;
  cancel_invoke();
  if (vx::nav_mesh_agent* a = agent_.get()) {
    if (a->has_path()) a->reset_path();
    a->set_is_stopped(true);
    a->set_enabled(false);
    world().destroy(*a);
  }
  set_enabled(false);
}

void enemy_movement1::update() {
  if (is_soldier_dead) return;
  // Death is polled from enemy_damage. die() sets is_soldier_dead and disables this component, so
  // it runs once.
  if (const enemy_damage* d = en_dam.get(); d && d->is_dead) {
    die();
    return;
  }
  wandering_arrival();
  look_around_end();
  cover_arrival();
  pillar_steps();
  stand_count();
}

void enemy_movement1::wandering_arrival() {
  // Calls 1 to 4 return here and the 5th goes on, so the distance is measured every fifth frame.
  if (++counter <= check_every) return;
  counter = 0;
  if (seeing_around || firing_mode_activated) return;
  if (flat_distance(transform().position(), target_point_wand) > arrival_distance) return;
  stop_agent();
  vx::name look, tag;
  // 0 plays one look and 1 the other; look_around_end() flips the value after each.
  if (altering_look_here_there == 0) {
    look = soldier_anim::look_here_there;
    tag = soldier_anim::look_here_there_tag;
  } else if (altering_look_here_there == 1) {
    look = soldier_anim::idle_look;
    tag = soldier_anim::idle_look_tag;
  } else {
    return;
  }
  set(look, true);
  // The animator may need some frames to enter the look state, so the check repeats until it has.
  // Setting the flag sooner would let look_around_end() take the look for finished before it
  // began.
  if (in_tagged(tag)) seeing_around = true;
}

void enemy_movement1::look_around_end() {
  if (!seeing_around) return;
  const bool first = altering_look_here_there == 0;
  // The look is over once the animator has left the tagged state.
  if (in_tagged(first ? soldier_anim::look_here_there_tag : soldier_anim::idle_look_tag)) return;
  seeing_around = false;
  set(first ? soldier_anim::look_here_there : soldier_anim::idle_look, false);
  altering_look_here_there = first ? 1 : 0;
  if (position_distributor* d = pos_dest.get()) d->draw_wandering_point(*this, recieve_pos_wand);
}

void enemy_movement1::cover_arrival() {
  if (++counter_firing_mode <= check_every) return;
  counter_firing_mode = 0;
  // While crouching is set the soldier is already in its firing stand, so arrival is not handled
  // again.
  if (crouching || !target_transform_for_firing) return;
  if (flat_distance(transform().position(), target_point_firing) > arrival_distance) return;
  stop_agent();
  set(soldier_anim::after_fire_simple_run, false);
  set(soldier_anim::scared_run, false);
  const vx::transform* point = target_transform_for_firing.get();
  // A point without target_properties is neither blocker nor pillar; the soldier still stops there
  // and faces the player.
  target_properties* kind = point ? point->object().get_component<target_properties>() : nullptr;
  if (kind && kind->is_blocker) {
    set(soldier_anim::crouch, true);
    set(soldier_anim::one_frame, true);
    set(soldier_anim::after_fire_simple_run, false);
  }
  if (kind && kind->is_pillar) {
    target_pro_script = kind;
    set(soldier_anim::crouch, false);
    set(soldier_anim::idle_pillar, true);
    stop_agent();
    // Set only once the pillar idle is really playing; pillar_steps() then sends the soldier on in
    // the same frame.
    if (in_tagged(soldier_anim::idle_for_pillar)) pillar_bool = true;
  }
  face_player();
  // Marks that a firing stand has begun, so that stand_count() can notice its end.
  if (in_tagged(soldier_anim::firing_stand_tag)) crouching = true;
}

void enemy_movement1::pillar_steps() {
  // one_time keeps this to a single departure; otherwise the path would be reset each frame and
  // the soldier would not get away.
  if (pillar_bool && !one_time) {
    if (const target_properties* kind = target_pro_script.get()) rec_pos_pillar = kind->pillar_new_destination;
    if (const vx::transform* spot = rec_pos_pillar.get(); spot && agent_) {
      agent_->reset_path();
      agent_->set_destination(spot->position());
      agent_->set_is_stopped(false);
    }
    set(soldier_anim::idle_pillar, false);
    set(soldier_anim::after_pillar_run, true);
    one_time = true;
  }
  // The counter also rises while pillar_bool is false, so the first check usually comes as soon as
  // that flag is set.
  if (++counter_pillar > check_every && pillar_bool) {
    counter_pillar = 0;
    const vx::transform* spot = rec_pos_pillar.get();
    if (spot && flat_distance(transform().position(), spot->position()) < pillar_spot_distance) {
      face_player();
      stop_agent();
      set(soldier_anim::after_pillar_run, false);
      set(soldier_anim::start_fire_for_pillar, true);
      set(soldier_anim::one_frame, true);
    }
    // Remembers that firing has begun here, so that being out of the stand afterwards can be
    // counted below.
    if (in_tagged(soldier_anim::firing_stand_tag)) pillar_check = true;
  }
  if (pillar_bool && pillar_check && !in_tagged(soldier_anim::firing_stand_tag)) {
    if (firsttime_look_towards_player_bool) {
      face_player();
      firsttime_look_towards_player_bool = false;
    }
    // Counts frames, not stands: this adds one in each frame spent outside the firing stand, so 15
    // such frames end the stay.
    ++fifteen_times_pillar;
    set(soldier_anim::crouch, false);
  }
  if (fifteen_times_pillar == stands_per_point) {
    set(soldier_anim::one_frame, false);
    fifteen_times_pillar = 0;
    set(soldier_anim::start_fire_for_pillar, false);
    set(soldier_anim::after_fire_simple_run, true);
    if (vx::nav_mesh_agent* a = agent_.get()) a->speed = run_on_speed;
    // Closes the pillar steps before the next firing point is drawn.
    pillar_bool = false;
    draw_firing();
  }
}

// Counts finished firing stands. crouching is cleared as the stand ends, so one stand adds one
// however long the soldier stays out of it, and cover_arrival() sets the flag again at the next
// stand. After 15 stands the count restarts at 0 and the soldier runs on at speed 4.
void enemy_movement1::stand_count() {
  if (crouching && !in_tagged(soldier_anim::firing_stand_tag)) {
    if (firsttime_look_towards_player_bool) {
      face_player();
      firsttime_look_towards_player_bool = false;
    }
    crouching = false;
    ++fifteen_times;
    set(soldier_anim::crouch, false);
  }
  if (fifteen_times == stands_per_point) {
    set(soldier_anim::one_frame, false);
    fifteen_times = 0;
    set(soldier_anim::start_fire_for_pillar, false);
    set(soldier_anim::after_fire_simple_run, true);
    if (vx::nav_mesh_agent* a = agent_.get()) a->speed = run_on_speed;
    crouching = false;
    draw_firing();
  }
}

VX_REGISTER_COMPONENT(enemy_movement1)

}  // namespace game
