/*
 * Stores the chosen level in GameManager::level_no ahead of the scene load and, if that load
 * throws, restores the previous number before passing the exception on.
 */
#include "game/mission/mission_entry.h"

#include "engine/content/scene_manager.h"
#include "game/mission/GameManager.h"

namespace game {

void choose_level(int level) { GameManager::level_no = level; }

void start_mission(vx::scene_manager& scenes, int level) {
  const int before = GameManager::level_no;
  choose_level(level);
  try {
    scenes.load_scene(mission_scene);
  } catch (...) {
    choose_level(before);  // the running mission keeps its level
    throw;
  }
}

int current_level() { return GameManager::level_no; }

}  // namespace game
