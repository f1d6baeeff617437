// The sniper's body: damage taken so far (the player dies at 100), an armour buffer below zero, a short
// window after each hit that lets light hits through only once, the medic kit, and the kill sequence that
// drops the view into a ragdoll and ends the mission whatever the armour.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace game {

/// On the player object (tag "Player").
class player_damage_controller : public vx::behaviour {
  VX_COMPONENT(player_damage_controller)

 public:
  /// A hit this heavy gets through a closed damage window (the rifle's miss penalty is one).
  static constexpr float heavy_hit = 12;
  /// Damage at which the player dies.
  static constexpr float lethal_damage = 100;
  /// The kill sequence's final hit: more than any armour can hold.
  static constexpr float kill_damage = 1000;

  /// Damage taken; negative while an armour buffer remains.
  float overall_damage = 0;
  /// The damage window is open: light hits are accepted.
  bool can_damage = true;
  /// Death has happened; later hits are ignored.
  bool is_player_dead = false;
  /// The HUD object (tag "ingamegui"), when one exists.
  vx::ref<vx::game_object> gui_obj;
  /// The mission's level number, taken at start.
  int level_no = 0;
  /// Seconds of game time the window stays closed after an accepted hit.
  float healed_time = 1.2f;
  /// Editor: the screen-scratch overlay the kill sequence shows.
  vx::ref<vx::game_object> scraths;
  /// Editor: the in-mission controls the kill sequence hides.
  vx::ref<vx::game_object> ingame_panel;
  /// Editor: the player's ragdoll body.
  vx::asset_ref<vx::prefab> ragdol_player;

  /// Takes the chosen armour (it lasts one mission), the level's window length, and reports to the HUD.
  void start() override;
  /// One hit of `amount`.
  void make_damage(float amount);
  /// Clears the damage, armour buffer included.
  void use_medic_kit();
  /// Scratches the screen, drops the ragdoll and then kills the player.
  void kill_the_player();
  /// Reports `overall_damage` to the HUD.
  void show_damage();

  /// clamp(1.2 - 0.05 * level, 0.3, 1.2): later levels leave less time between light hits.
  static float window_for_level(int level);

 private:
  vx::routine reopen_window();
  vx::routine ragdoll_then_death();
};

}  // namespace game
