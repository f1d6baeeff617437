/*
 * Flies an object in a straight line over the spot where the player stood and kills the tagged
 * enemies meanwhile. awake books the removal, start lays out the path and schedules make_runable,
 * and update then moves the object and starts destroy_enemies once. Without a player there is no
 * flight and no killing, but the removal booked in awake still happens.
 */
#include "game/mission/air_strike_movement.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

// make_runable is registered because start schedules it by this name through invoke.
void air_strike_movement::describe(vx::type_builder<air_strike_movement>& t) {
  t.field<&air_strike_movement::player_trans>("player_trans")
      .field<&air_strike_movement::start_pos>("start_pos")
      .field<&air_strike_movement::final_pos>("final_pos")
      .field<&air_strike_movement::can_move>("can_move")
      .field<&air_strike_movement::call_destruction>("call_destruction")
      .message<&air_strike_movement::make_runable>(calls::make_runable.str());
}

void air_strike_movement::awake() { world().destroy(object(), lifetime); }

void air_strike_movement::start() {
  if (vx::game_object* player = world().find_with_tag(tags::Player)) {
    player_trans = player->transform();
    const vx::vec3 target = player->transform().position();
    const vx::vec3 d = transform().inverse_transform_direction(vx::vec3::forward());
    // With d of length 1 the path is 200 units: at speed 120 the object is over the target after
    // about 0.42 seconds and at the end after about 1.67.
    start_pos = target - 50 * d;
    final_pos = target + 150 * d;
    transform().set_position(start_pos);
    // The target lies between start_pos and final_pos, so facing it also means facing along the
    // whole flight.
    transform().look_at(target);
    if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
      world().send_message(*voice, msg::play_request_air_support);
    invoke(calls::make_runable, run_delay);
  } else {
    vx::log_info("Player not found");
  }
}

void air_strike_movement::update() {
  if (!can_move || !player_trans) return;
  transform().set_position(vx::move_towards(transform().position(), final_pos, speed * world().delta_time()));
  if (!call_destruction) {
    // Set on the first flying frame, so later frames move the object without starting a second
    // routine.
    call_destruction = true;
    start_routine(destroy_enemies());
  }
}

void air_strike_movement::make_runable() { can_move = true; }

vx::routine air_strike_movement::destroy_enemies() {
  // Handles, taken now: a soldier spawned during the run is not on the list, one removed is skipped.
  std::vector<vx::ref<vx::game_object>> soldiers;
  for (vx::game_object* o : world().find_all_with_tag(tags::enemy_soldier)) soldiers.emplace_back(o);
  for (const auto& soldier : soldiers) {
    if (vx::game_object* live = soldier.get())
      world().send_message(*live, msg::die_with_air_strike, {}, vx::send_mode::dont_require_receiver);
    // The wait also follows a soldier that was already gone, so ten entries take about one second
    // whatever happened to them.
    co_await vx::seconds(kill_interval);
  }
  // Collected only after the waits above, so it holds the objects tagged Enemy at that later
  // moment.
  std::vector<vx::ref<vx::game_object>> hostiles;
  for (vx::game_object* o : world().find_all_with_tag(tags::Enemy)) hostiles.emplace_back(o);
  for (const auto& hostile : hostiles)
    if (vx::game_object* live = hostile.get())
      world().send_message(*live, msg::die_with_air_strike, {}, vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(air_strike_movement)

}  // namespace game
