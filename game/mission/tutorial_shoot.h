// The aim step of the tutorial: notices the crosshair resting on a soldier and holds the view there, so
// the next instruction (shoot) is about the soldier the player is already looking at.
#pragma once
#include "engine/core/reflect.h"
#include "game/mission/tutorial.h"
#include "game/weapons/MouseLook.h"

namespace game {

/// Beside `tutorial` on the tutorial panel.
class tutorial_shoot : public vx::behaviour {
  VX_COMPONENT(tutorial_shoot)

 public:
  /// The crosshair ray's length.
  static constexpr float ray_length = 2000;
  /// The layer the crosshair ray passes through.
  static constexpr int ignored_layer = 8;

  /// The tutorial told about the soldier; the tutorial on this object when not configured.
  vx::ref<tutorial> tut_script;
  /// The crosshair has rested on a soldier once.
  bool is_hitted = false;
  /// The look component of the player (tag "Player"), found at start.
  vx::ref<MouseLook> mouse_look_script;

  void start() override;
  /// Looks along the crosshair once a frame during the aim step, until it has found a soldier.
  void update() override;
  /// Stops the view from following drags.
  void make_mouse_look_script_false();
  /// Gives the view back once the tutorial is done, so the rest of the mission can be played.
  void give_back_look();
};

}  // namespace game
