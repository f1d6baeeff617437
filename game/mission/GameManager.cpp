/*
 * Keeps the mission's score and decides when it ends. Other components raise the static counters;
 * update tests them once the waves are completed. The win test, the player's death and the
 * explicit win or lose calls all meet in call_game_end, which schedules a single delayed signal.
 * Start must run for each mission, since static values outlive the object; level_no is an input
 * and is left as set.
 */
#include "game/mission/GameManager.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/profile/vocabulary.h"

namespace game {

void GameManager::describe(vx::type_builder<GameManager>& t) {
  t.message<&GameManager::player_dead>(msg::player_dead.str())
      .message<&GameManager::game_lost_called>(msg::game_lost_called.str())
      .message<&GameManager::game_won_called>(msg::game_won_called.str())
      .message<&GameManager::send_msg_for_game_end>(calls::send_msg_for_game_end.str());
}

void GameManager::start() {
  // The quotas depend on level_no, which must be set before this runs.
  take_vehicle_quotas();
  game_end_bool = false;
  humvee_destroyed = 0;
  heli_destroyed = 0;
  soldier_killed = 0;
  head_shot_count = 0;
  waves_completed = false;
  once = false;
  is_game_end = false;
  is_game_ended_or_not = false;
  if (vx::game_object* env = world().find_with_tag(tags::env))
    array_start_pos_script = env->get_component<array_start_pos>();
}

// Without the spawner's tables the quotas stay 0, so the win test does not wait for vehicles.
void GameManager::take_vehicle_quotas() {
  vx::game_object* holder = world().find_with_tag(tags::enemy_spawner);
  auto* spawner = holder ? holder->get_component<enemy_spawner>() : nullptr;
  if (!spawner) {
    vx::log_error("GameManager: no enemy_spawner on an object tagged \"enemy_spawner\"; no vehicles are expected");
    return;
  }
  auto entry = [](const std::vector<int>& table, const char* table_name) {
    // The level number is used as the index without subtracting 1, so level 1 reads the second
    // entry and a table covering levels 1 to 3 needs four.
    if (level_no >= 0 && level_no < static_cast<int>(table.size())) return table[static_cast<size_t>(level_no)];
    vx::log_error(std::string("GameManager: enemy_spawner.") + table_name + " has no entry for level " +
                  std::to_string(level_no));
    return 0;
  };
  max_humvee = entry(spawner->number_of_humvees, "number_of_humvees");
  max_heli = entry(spawner->number_of_helis, "number_of_helis");
}

void GameManager::update() {
  // Until the last wave is out, an empty field is just a pause between waves and must not count as
  // a win.
  if (is_game_end || !waves_completed) return;
  // The agent is requested from the second kill on, and `once` keeps later frames from asking
  // again.
  if (soldier_killed > 1 && !once && level_is_escape_mission()) {
    if (vx::game_object* env = world().find_with_tag(tags::env)) world().send_message(*env, msg::spawn_gentle_man);
    once = true;
  }
  // Frames are counted only after the waves are completed; the sixth one runs the search and
  // restarts the count.
  if (++counter < win_test_interval) return;
  counter = 0;
  // A single object still carrying the soldier tag puts the win off until a later test.
  if (world().find_with_tag(tags::enemy_soldier)) return;
  // With quotas of 2 humvees and 0 helicopters, 2 destroyed humvees are enough, since 0 >= 0 holds
  // from the start.
  bool vehicles_done = humvee_destroyed >= max_humvee && heli_destroyed >= max_heli;
  // A simple level is won by clearing the field; others also wait for the agent's arrival.
  if (vehicles_done && (InGameGUI::agent_arrive_or_not || level_is_simple())) {
    is_game_end = true;
    is_game_status = true;
    call_game_end();
  }
}

void GameManager::player_dead() {
  // game_end_bool stays untouched here, which lets readers tell a death from a loss declared
  // through game_lost_called.
  is_game_status = false;
  call_game_end();
}

void GameManager::game_lost_called() {
  is_game_status = false;
  game_end_bool = true;
  call_game_end();
}

void GameManager::game_won_called() {
  game_end_bool = true;
  is_game_status = true;
  call_game_end();
}

// The first request schedules the signal and picks the voice line; later ones only change the status sent.
void GameManager::call_game_end() {
  is_game_ended_or_not = true;
  if (game_end_called) return;
  game_end_called = true;
  invoke(calls::send_msg_for_game_end, end_signal_delay);
  // The voice line is fixed by the first request, even if the status changes before the signal
  // goes out.
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
    world().send_message(*voice, is_game_status ? msg::play_mission_accomplished : msg::play_generic_mission_fail);
}

// The status is read when the delay ends: a win requested at 10.0 s followed by a death at 10.2 s
// is sent as lost at 10.4 s.
void GameManager::send_msg_for_game_end() { send_message(msg::game_is_ended, is_game_status); }

// Without a level definition the level is neither an escape mission nor simple, so no agent is
// requested here and the win test still waits for one.
bool GameManager::level_is_escape_mission() const {
  return array_start_pos_script && array_start_pos_script->is_escape_mission;
}

bool GameManager::level_is_simple() const { return array_start_pos_script && array_start_pos_script->is_simple_level; }

VX_REGISTER_COMPONENT(GameManager)

}  // namespace game
