// The animator-driven soldier's health: takes the rifle's, the air strike's and the barrel's damage,
// hands alarms and hit reactions to the soldier's movement and attack, and dies once, counted.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class animator;
class nav_mesh_agent;
}  // namespace vx

namespace game {

class GameManager;
class InGameGUI;
class array_start_pos;

/// On the soldier's root object, beside one movement component and its attack component.
class enemy_damage : public vx::behaviour {
  VX_COMPONENT(enemy_damage)

 public:
  /// Seconds a body stays before it is removed.
  static constexpr float remove_after = 3;
  /// Seconds from the high-value target's death to the declared win.
  static constexpr float win_after = 2;
  /// What an air strike or a barrel blast takes off.
  static constexpr float blast_damage = 1000;

  int health_value = 100;
  bool is_dead = false;
  vx::ref<GameManager> game_manager_script;
  vx::ref<InGameGUI> gui_script;
  /// Hit effect at the chest; none when empty.
  vx::asset_ref<vx::prefab> blood;
  /// Air-strike death effect.
  vx::asset_ref<vx::prefab> explosion;
  vx::asset_ref<vx::prefab> barrel_explosion;
  vx::ref<vx::animator> animator;
  vx::ref<array_start_pos> array_start_pos_script;

  void start() override;

  void damage_is(float amount);
  void die_with_barrel_explosion();
  void die_with_air_strike();
  /// The alarm: hands it to whichever movement component the soldier carries.
  void start_shooting();
  /// Freezes the walk and the run for the kill camera.
  void golden_shot_stop_navmesh_agent();
  void game_won_called();

 private:
  void death_steps();
  void show_effect(const vx::asset_ref<vx::prefab>& effect, bool at_chest);
  void find_partners();

  vx::ref<vx::nav_mesh_agent> agent_;
  bool partners_found_ = false;
};

}  // namespace game
