// The weapon station: which of its two launchers is active, which model shows, the HUD's crosshair
// flags, and firing the active launcher (held F fires, G switches launchers).
#pragma once
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

class InGameGUI;
class WeaponLauncher;

/// On the object tagged "weapon_controller".
class WeaponController : public vx::behaviour {
  VX_COMPONENT(WeaponController)

 public:
  /// Editor: the visible model of each launcher.
  std::vector<vx::ref<vx::game_object>> weapon_models;
  /// Editor: the launcher objects, each with a `WeaponLauncher`.
  std::vector<vx::ref<vx::game_object>> WeaponLists;
  /// The active launcher; 1 at start.
  int CurrentWeapon = 1;
  vx::ref<InGameGUI> gui_script;
  float screen_width_mid = 0;
  float screen_height_mid = 0;
  vx::vec3 raycasting_screen_vector;
  /// A raise animation is playing.
  bool play_anim = false;

  void start() override;
  void update() override;
  /// Fires the active launcher.
  void LaunchWeapon();
  /// Makes `index` the active launcher, then fires it.
  void LaunchWeapon(int index);
  /// Clears the start delay flag; nothing depends on it.
  void finish_delay();
  /// Hides the current model, makes the other launcher active and shows its model: the G key and the
  /// on-screen switch.
  void switch_launcher();

  /// The active launcher, when `CurrentWeapon` indexes one.
  WeaponLauncher* current_launcher() const;

 private:
  void show_model(int index, bool shown);
  bool start_delay_ = true;
};

}  // namespace game
