// The kill camera's way home: after the impact it flies back to the player and removes itself, which
// ends the golden bullet effect.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the kill camera object, a child of the golden bullet until the impact; reached by "start_backing".
class goBack_to_player : public vx::behaviour {
  VX_COMPONENT(goBack_to_player)

 public:
  /// The camera is flying back.
  bool start_going_back = false;
  /// Flight speed in units per game second.
  float speed = 300;
  /// The bullet, looked at while it exists.
  vx::ref<vx::game_object> target_obj;
  /// The player (the object tagged "Player").
  vx::ref<vx::transform> player_trans;

  /// Finds the player.
  void start() override;
  /// Flies toward the player and finishes on arrival.
  void update() override;
  /// A camera that goes away on its way home still ends the effect.
  void on_disable() override;

  /// Begins the flight home, looking at `bullet` while it lasts.
  void start_backing(vx::ref<vx::game_object> bullet);
  /// Ends the effect and removes the camera.
  void finish_the_camera();

 private:
  void find_player();
};

}  // namespace game
