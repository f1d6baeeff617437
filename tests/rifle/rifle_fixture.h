// A fresh world, profile and asset overlay for every rifle test, and the few scene pieces the tests
// combine: the player with its view camera and guns, soldiers, cover, and a probe that records what
// reached an object.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "tests/support/message_recorder.h"

namespace rifle_test {

/// One frame; a power of two so clip lengths land on whole frames.
inline constexpr float frame = 1.0f / 64.0f;
/// Height of the view camera: shots run along z at this height.
inline constexpr float eye_height = 1.6f;

/// Records the messages the rifle sends to the objects around it: soldiers, the player, the HUD, the
/// tutorial, the voice player, the music and the golden bullet.
class probe : public test_support::message_recorder {
  VX_COMPONENT(probe)
};

/// The kinds of gun the flags make.
enum class kind {
  bolt_action,
  bolt_without_infinite_ammo,
  semi_automatic,
  semi_automatic_without_infinite_ammo,
  machine_gun,
  rocket_launcher
};
/// Sets the variant flags of `kind` on a gun.
void make_kind(game::Gun& gun, kind k);

/// Clip lengths of the test guns, in seconds (whole frames).
inline constexpr float shoot_length = 0.125f;
inline constexpr float bolt_length = 0.25f;
inline constexpr float reload_length = 0.25f;
/// Length of the animator's raise-to-eye state "scope".
inline constexpr float scope_length = 0.25f;

class rifle_world : public ::testing::Test {
 public:
  rifle_world();
  ~rifle_world() override;
  /// No test expects an error line unless it clears `quiet`.
  void TearDown() override;

  /// The player (tagged "Player", layer 8, with a probe and the rig) and its view camera (tagged
  /// "MainCamera") at eye height looking along +z. Made by the first add_gun when not called before.
  void add_player();
  /// A gun below the view camera: tagged "gun", with Shoot/Bolt/Reload clips, an animator with "aim" and
  /// "scope", an audio source, and a child scope camera with cam_send_ref. Shots are made cheap to repeat
  /// (no fire-rate gap, cool-down or kick) unless `tune` says otherwise; `tune` runs before start.
  game::Gun& add_gun(const std::string& name, const std::function<void(game::Gun&)>& tune = {});
  /// The weapon holder on the player, with the guns given in weapon-number order (nullptr allowed).
  game::GunHanddle& add_holder(const std::vector<game::Gun*>& guns);

  /// A soldier whose root stands at `at`: a 1 x 1.4 x 1 body box (tagged `tag`) and a "head" sphere of
  /// radius 0.25 at 1.6 above the root. Root at y 0 puts the head in the line of fire; y 0.9 the body.
  vx::game_object& add_soldier(vx::vec3 at, vx::name tag = "enemy_soldier");
  /// A 3 x 3 x 0.5 box tagged `tag` centred at (0, eye height, z).
  vx::game_object& add_wall(float z, vx::name tag);
  /// An object with a probe and `tag` (the HUD, the tutorial, the voice player, the music ...).
  probe& add_listener(vx::name tag, const std::string& object_name);
  /// A golden bullet template whose root carries a probe; named "golden_bullet" when spawned.
  vx::asset_ref<vx::prefab> golden_template();
  /// A tracer template; named "tracer" when spawned.
  vx::asset_ref<vx::prefab> tracer_template();

  /// Runs frames until the gun is ready to fire again (or `max_frames` pass); returns whether it is.
  bool until_ready(game::Gun& gun, int max_frames = 400);
  /// Fires, then waits until the gun can fire again.
  void fire(game::Gun& gun);
  void step(int frames = 1) { world.step_frames(frames, frame); }

  probe& player_probe() { return *player->get_component<probe>(); }

  vx::log_capture logs;
  /// Cleared by tests that provoke error lines on purpose.
  bool quiet = true;
  vx::runtime world;
  vx::game_object* player = nullptr;
  vx::game_object* view = nullptr;
  vx::camera* view_camera = nullptr;
};

}  // namespace rifle_test
