// A fresh world and profile for every combat test, the stand-ins that listen to what the combat pieces
// send (the HUD, soldiers, vehicles, the sound player), and prefabs put straight into the asset overlay.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/prefab.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "tests/support/message_recorder.h"

namespace combat_test {

namespace msg = game::msg;
namespace tags = game::tags;
namespace keys = game::keys;

/// One frame of the fixed test frame rate.
inline constexpr float frame = 1.0f / 60.0f;

/// Stands for the HUD's `InGameGUI` and `GameManager`: what the player's body reports.
class hud_recorder : public test_support::message_recorder {
  VX_COMPONENT(hud_recorder)
};

/// Stands for a soldier or a vehicle: what projectiles and warheads send it.
class target_recorder : public test_support::message_recorder {
  VX_COMPONENT(target_recorder)
};

/// Stands for the player: the damage that reaches him.
class player_recorder : public test_support::message_recorder {
  VX_COMPONENT(player_recorder)
};

/// Stands for the sound players on the main camera.
class camera_recorder : public test_support::message_recorder {
  VX_COMPONENT(camera_recorder)
};

/// Counts the instances of a prefab that were made (a muzzle flash, a case, an effect, a missile).
class made_probe : public vx::behaviour {
  VX_COMPONENT(made_probe)
 public:
  static inline int made = 0;
  void awake() override { ++made; }
};

/// Runs a test's action inside a frame's update, where contacts and messages arrive in play, so removals
/// wait for the end of the frame as they do there (outside a frame they happen at once).
class frame_hook : public vx::behaviour {
  VX_COMPONENT(frame_hook)
 public:
  std::function<void()> action;
  void update() override {
    if (!action) return;
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
  }
};

class combat_world : public ::testing::Test {
 protected:
  combat_world() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::install_assets(std::make_unique<vx::asset_db>("/nonexistent"));
    made_probe::made = 0;
    test_support::journal().clear();
  }
  ~combat_world() override { vx::install_assets(nullptr); }

  vx::player_prefs& prefs() { return vx::player_prefs::current(); }

  /// Puts prefab text into the asset overlay and returns the loaded prefab.
  vx::asset_ref<vx::prefab> add_prefab(const std::string& name, const std::string& json) {
    vx::assets().add_text("prefabs/" + name + ".json", json);
    return vx::assets().get<vx::prefab>(name);
  }
  /// A prefab of one object counting its instances.
  vx::asset_ref<vx::prefab> counted_prefab(const std::string& name) {
    return add_prefab(name, "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"made_probe\"}]}");
  }

  /// An object with `tag` and a recorder of type R.
  template <class R>
  R& add_recorder(vx::name tag, const std::string& name) {
    vx::game_object& o = world.create_object(name);
    o.set_tag(tag);
    return o.add_component<R>();
  }

  void step(int frames = 1) { world.step_frames(frames, frame); }
  /// Steps one frame with `action` run inside it.
  void in_frame(std::function<void()> action) {
    if (!hook_) hook_ = &world.create_object("frame_hook").add_component<frame_hook>();
    hook_->action = std::move(action);
    step();
  }
  /// Steps until `seconds` of game time have passed.
  void run_for(float seconds) { step(static_cast<int>(seconds / frame + 0.5f)); }

  vx::log_capture logs;
  vx::runtime world;

 private:
  frame_hook* hook_ = nullptr;
};

}  // namespace combat_test
