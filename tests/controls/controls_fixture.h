// A fresh world, profile and control state for every controls test, with the few scene pieces the tests
// combine: the HUD, the player with its camera and look, a level, a UI canvas, message probes and fingers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/MouseLook.h"
#include "tests/support/message_recorder.h"

namespace controls_test {

/// One frame of the fixed test frame rate.
inline constexpr float frame = 1.0f / 60.0f;

namespace msg = game::msg;

/// Stands for the tutorial, the fade overlay, the rifle and the player's receivers of the dial: records
/// their cues, e.g. "Zoom_tut" or "do_not_move(2)" (see test_support::line).
class cue_probe : public test_support::message_recorder {
  VX_COMPONENT(cue_probe)
};

class controls_world : public ::testing::Test {
 protected:
  controls_world();
  ~controls_world() override;

  /// Steps `frames` frames at the fixed rate.
  void step(int frames = 1) { world.step_frames(frames, frame); }
  // One frame per finger event, as a person's finger moves.
  void press(int finger, vx::vec2 at);
  void move(int finger, vx::vec2 to);
  void release(int finger, vx::vec2 at);

  /// The HUD object, tagged "ingamegui", with InGameGUI in mode 0 (playing).
  game::InGameGUI& add_hud();
  /// The player object, tagged "Player", with a child "main_camera" (tagged "MainCamera", field of view 60).
  vx::game_object& add_player();
  /// A MouseLook on the player (made first when there is none).
  game::MouseLook& add_look();
  /// A level environment tagged "env" with these look limits.
  game::array_start_pos& add_level(vx::vec3 rot_x_limits, vx::vec3 rot_y_limits, bool prisoner = false);
  /// A probe on a new object with `tag`.
  cue_probe& add_probe(vx::name tag, const std::string& object_name);
  /// A canvas filling the 1280x720 screen (made on first use).
  vx::game_object& canvas();
  /// A UI element under the canvas covering `area` in pixels, placed by its lower-left corner.
  vx::game_object& element(const std::string& name, vx::rect area);
  /// Runs the opening pan to its end (start angle 0 ends it on the first frame) and resumes play as the
  /// objective's OK does, so the touch look is live.
  void finish_pan(game::MouseLook& look);

  vx::log_capture logs;
  vx::runtime world;
  vx::input_system& input = world.service<vx::input_system>();
  vx::game_object* player = nullptr;
  vx::camera* main_camera = nullptr;

 private:
  vx::game_object* canvas_ = nullptr;
};

}  // namespace controls_test
