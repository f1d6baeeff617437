/*
 * Collects the report from three sources: GameManager's static counters, components looked up by
 * tag in the world, and the verdict of report_mission. The InGameGUI component decides whether
 * there is a mission to report at all. Spawner and level data are optional, and their keys are
 * left out when the component is absent, so a reader must not expect every key.
 */
#include "app/mission_summary.h"

#include "engine/core/runtime.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/player_queries.h"
#include "game/profile/vocabulary.h"

namespace app {

nlohmann::json mission_summary(vx::runtime& world) {
  using namespace game;
  vx::game_object* hud = world.find_with_tag(tags::ingamegui);
  InGameGUI* gui = hud ? hud->get_component<InGameGUI>() : nullptr;
  if (!gui) return nlohmann::json::object();
  nlohmann::json out = {
      {"level", GameManager::level_no},
      {"mode", gui->Mode},
      {"time_scale", world.time_scale()},
      {"soldiers_alive", world.find_all_with_tag(tags::enemy_soldier).size()},
      {"soldiers_killed", GameManager::soldier_killed},
      {"head_shots", GameManager::head_shot_count},
      {"waves_completed", GameManager::waves_completed},
  };
  vx::game_object* spawner_object = world.find_with_tag(tags::enemy_spawner);
  // waves_done comes from the spawner, while waves_completed above is GameManager's own counter.
  // Vehicles of both kinds are added up: 2 humvees and 1 heli give 3.
  if (enemy_spawner* spawner = spawner_object ? spawner_object->get_component<enemy_spawner>() : nullptr) {
    out["waves_done"] = spawner->current_wave;
    out["waves_total"] = spawner->max_waves;
    out["vehicles_produced"] = spawner->humvee_generated + spawner->heli_generated;
  }
  out["vehicles_destroyed"] = GameManager::humvee_destroyed + GameManager::heli_destroyed;
  vx::game_object* env = world.find_with_tag(tags::env);
  array_start_pos* level = env ? env->get_component<array_start_pos>() : nullptr;
  // Written only for levels flagged is_prisonor_level; elsewhere the key is missing rather than 0.
  if (level && level->is_prisonor_level) out["time_remaining"] = gui->time_remain;
  // The outcome as the game decided it; "unfinished" while the mission still runs when the frames run out.
  const mission_report report = report_mission(world);
  // Any outcome other than won or lost reads as "unfinished".
  out["result"] = report.outcome == mission_outcome::won    ? "won"
                  : report.outcome == mission_outcome::lost ? "lost"
                                                            : "unfinished";
  out["reward"] = report.reward;
  out["total_coins"] = report.total_coins;
  out["levels_unlocked"] = report.levels_unlocked;
  out["health"] = report.player_health;
  return out;
}

}  // namespace app
