// The one way into a mission: the chosen level is the one played (0 and numbers past the last level play
// level 1, settled by the mission itself), and a mission scene that cannot be read leaves the running
// scene and the chosen level as they were.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/content_error.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"

namespace {

struct entry_case {
  const char* name;
  int chosen;
  int played;
};

class mission_entry : public testing::TestWithParam<entry_case> {
 protected:
  mission_entry() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
  }
  vx::log_capture logs;
  vx::runtime world;
  vx::scene_manager scenes{world, &vx::assets()};
};

TEST_P(mission_entry, plays_the_chosen_level_or_level_one) {
  game::start_mission(scenes, GetParam().chosen);
  EXPECT_EQ(scenes.active_scene_name(), game::mission_scene);
  EXPECT_EQ(game::current_level(), GetParam().played);
  ASSERT_NE(world.find_with_tag(game::tags::env), nullptr) << "the level's environment is built";
}

INSTANTIATE_TEST_SUITE_P(levels, mission_entry,
                         testing::Values(entry_case{"first", 1, 1}, entry_case{"last", 90, 90},
                                         entry_case{"zero", 0, 1}, entry_case{"past_the_last", 91, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(mission_entry, a_mission_scene_that_cannot_be_read_keeps_the_running_scene_and_level) {
  game::start_mission(scenes, 12);
  world.step(1.0f / 60);
  scenes.register_scene(game::mission_scene, scenes.active_scene_index(),
                        R"({"objects": [{"name": "x", "components": [{"type": "no_such"}]}]})");
  EXPECT_THROW(game::start_mission(scenes, 30), vx::content_error);
  EXPECT_EQ(game::current_level(), 12);
  EXPECT_NE(world.find_with_tag(game::tags::env), nullptr);
}

}  // namespace
