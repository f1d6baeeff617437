// Hint markers for the tutorial: on request, one marker flies from the camera to every living soldier,
// showing the player where to look.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace game {

/// On its own object (tag "tut_manager"); the tutorial's aim step asks it for the markers.
class tut_manager : public vx::behaviour {
  VX_COMPONENT(tut_manager)

 public:
  bool should_show_help = true;
  /// Where the markers start: the main camera's object, found when play starts.
  vx::ref<vx::game_object> main_camera_obj;
  /// The marker, carrying a `hint_mover`.
  vx::asset_ref<vx::prefab> enemy_hint_obj;

  /// Finds the camera the markers leave from (sent by the mission's starter).
  void custom_start();
  /// Sends one marker to every living soldier.
  void send_hint_effect();
  /// No more hints this mission.
  void stop_help();
};

}  // namespace game
