// A fresh world, profile, asset overlay and mission state for every mission test, and the few scene
// pieces the tests combine: the HUD, the spawner, the voice player, a level and point containers.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/prefab.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/class_of_trans.h"
#include "game/mission/enemy_spawner.h"
#include "probes.h"

namespace mission_test {

/// One frame of the fixed test frame rate.
inline constexpr float frame = 1.0f / 60.0f;

/// The JSON of a level environment tagged "env": an array_start_pos with `points` spawn points p0, p1 ...
/// at (10 i, 0, 5), the given `level_elements`, and `extra` fields (JSON members, without braces).
std::string level_json(const std::string& name, int points, const std::vector<int>& elements = {},
                       const std::string& extra = "");
/// The JSON of a probe prefab named `kind` (the name its spawn events carry), tagged `tag`, with a spawn_probe.
std::string probe_json(const std::string& kind, const std::string& tag);

/// Names a parameterised case after the `name` member of its parameter.
struct case_name {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

class mission_world : public ::testing::Test {
 protected:
  mission_world();
  ~mission_world() override;

  /// Components added from now on wait, as in a scene being loaded, until `end_scene`.
  void begin_scene() { loading.emplace(world); }
  /// Awakens everything built since `begin_scene`, as the end of a scene load does.
  void end_scene();

  /// Puts prefab text into the asset overlay and returns the loaded prefab.
  vx::asset_ref<vx::prefab> add_prefab(const std::string& name, const std::string& json);

  /// The HUD object: tagged "ingamegui", with InGameGUI and (unless left out) GameManager.
  game::InGameGUI& add_hud(bool with_manager = true);
  /// The spawner object, tagged "enemy_spawner".
  game::enemy_spawner& add_spawner();
  /// A message_probe on a new object with `tag` (the voice player, the tutorial manager ...).
  vx::game_object& add_listener(vx::name tag, const std::string& object_name);
  /// An object with `tag` holding a class_of_trans of child points at `positions`.
  game::class_of_trans& add_points(vx::name tag, const std::vector<vx::vec3>& positions);
  /// A level environment built in code: tagged "env", with `points` spawn points at (10 i, 0, 5).
  game::array_start_pos& add_level(int points);

  vx::log_capture logs;
  vx::runtime world;
  std::optional<vx::runtime::build_scope> loading;
};

}  // namespace mission_test
