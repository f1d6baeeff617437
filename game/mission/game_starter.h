// Builds the chosen level (its environment and its starting soldiers) while time stands still, then
// starts play.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "game/mission/InGameGUI.h"

namespace game {

/// One per mission scene. `env_array` and `env_array_pos` are indexed by level number (entry 0 is not a
/// level); `enemy_templates` by enemy type, 0 to 6.
class game_starter : public vx::behaviour {
  VX_COMPONENT(game_starter)

 public:
  /// The highest enemy type a level may place.
  static constexpr int last_enemy_type = 6;
  /// The most soldiers a level may place at its start: far above any level, so an absurd one is refused
  /// instead of stalling the start.
  static constexpr size_t max_starting_soldiers = 1000;

  // ---- configured
  /// Play the scene as built, without instantiating a level (authoring mode).
  bool play_it_is = false;
  /// Level environment prefabs by level number ("prefab:levels/level_1"); entry 0 stays "". Only the
  /// chosen level's file is read, so one broken level spoils that level alone.
  std::vector<std::string> env_array;
  /// Placement of each level environment, same indexing.
  std::vector<vx::ref<vx::transform>> env_array_pos;
  /// Enemy templates by enemy type.
  std::vector<vx::asset_ref<vx::prefab>> enemy_templates;
  /// Objects switched off when play starts.
  std::vector<vx::ref<vx::game_object>> start_objs;
  /// The HUD component.
  vx::ref<InGameGUI> gui_script;

  // ---- run-time state
  /// The level used, after normalisation.
  int level_no = 0;
  /// The start step has run.
  bool is_game_started = false;
  /// Time has been stopped for loading once.
  bool once_called = false;

  /// Builds the level before any first frame.
  void awake() override;
  /// Marks the mission as not started and, the first time, stops time.
  void on_enable() override;
  /// Resets the kill counter, switches `start_objs` off and starts play.
  void start() override;

 private:
  void normalise_level_no();
  std::shared_ptr<const vx::prefab> chosen_level() const;
  void build_level();
  void place_starting_enemies(const array_start_pos& level);
  void start_play();
  void set_mode(int mode);
};

}  // namespace game
