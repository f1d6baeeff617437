// A head shot in scene "1" as the game loads it: the notice pops up for a moment, the magazine display
// follows the shot and the bolt, and the voice says the head-shot line; nothing is reported missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/clip_size_manager.h"
#include "tests/support/mission_aim.h"
#include "tests/support/ui_tap.h"

namespace mission_content {
namespace {

constexpr float frame = 1.0f / 60;

class mission_head_shot : public testing::Test {
 protected:
  mission_head_shot() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    auto recording = std::make_unique<vx::recording_backend>();
    // Ownership moves to the audio system on the next line, so this raw pointer is how the test
    // reads the recorded calls afterwards. The backend goes in before the mission starts, so
    // sounds made while loading are recorded too.
    device = recording.get();
    world.service<vx::audio_system>().set_backend(std::move(recording));
    vx::register_build_scenes(scenes, vx::assets());
    game::start_mission(scenes, 2);
  }

  // Counts the recorded start calls for one clip; calls of another kind or without a clip add
  // nothing.
  size_t starts_of(const std::string& clip_key) const {
    size_t n = 0;
    for (const vx::audio_call& call : device->calls())
      n += call.kind == vx::audio_call_kind::start && call.clip && call.clip->key == clip_key;
    return n;
  }

  // Declared first, so it captures from before the runtime exists until after it is gone. The
  // scene manager refers to the world and therefore follows it, which also destroys it first.
  vx::log_capture log;
  vx::runtime world;
  vx::recording_backend* device = nullptr;
  vx::scene_manager scenes{world};
};

TEST_F(mission_head_shot, pops_up_the_notice_updates_the_magazine_and_says_the_head_shot_line) {
  game::Gun* gun = test_support::ready_rifle(world);
  ASSERT_TRUE(gun);
  ASSERT_TRUE(gun->head_shot_obj) << "the scene gives the rifle its head-shot notice";
  ASSERT_TRUE(gun->clip_size_panel) << "the scene gives the rifle its magazine display";
  auto* magazine = gun->clip_size_panel->get_component<game::clip_size_manager>();
  ASSERT_TRUE(magazine);
  ASSERT_GE(magazine->bullets.size(), 2u);
  // The size check above makes index 1 valid; this one round is followed from full magazine to
  // shot to reload.
  vx::game_object& first_round = *magazine->bullets[1];
  EXPECT_TRUE(first_round.active_in_hierarchy()) << "a full magazine shows its round";
  EXPECT_FALSE(gun->head_shot_obj->active_self()) << "the notice waits for a head shot";

  vx::game_object* head = test_support::head_in_sight(world);
  ASSERT_TRUE(head) << "no soldier's head in sight of the player";
  // At least two soldiers must be left, otherwise this shot would be the last one and take the
  // golden-shot path.
  ASSERT_GT(world.find_all_with_tag(game::tags::enemy_soldier).size(), 1u) << "a plain shot, not the golden one";
  test_support::aim_view_at(world, head->transform().position());
  // The counter is static and may carry a value from earlier, so the test compares against it
  // rather than expecting 1.
  const int head_shots = game::GameManager::head_shot_count;
  gun->Shoot();
  EXPECT_EQ(game::GameManager::head_shot_count, head_shots + 1) << "the shot was a head shot";
  world.step(frame);

  std::vector<std::string> lines;
  for (const auto& e : log.entries()) lines.push_back(e.text);
  // The capture has run since the fixture was built, so this covers loading the scene as well as
  // the shot.
  EXPECT_THAT(lines, testing::Not(testing::Contains(testing::HasSubstr("missing"))));
  EXPECT_TRUE(gun->head_shot_obj->active_in_hierarchy()) << "the notice shows";
  EXPECT_EQ(starts_of("clip:voice/head_shot"), 1u) << "the voice says the head-shot line";
  EXPECT_FALSE(first_round.active_self()) << "the fired round leaves the display";
  ASSERT_TRUE(magazine->fired_bullet_anim);
  EXPECT_TRUE(magazine->fired_bullet_anim->active_self()) << "the fired-round effect plays";

  // Waits at most 300 frames, 5 simulated seconds, and stops early only when the gun is ready and
  // also has a round loaded. The notice must have gone by then as well.
  for (int i = 0; i < 60 * 5 && (gun->gunState != game::Gun::ready || gun->AmmoIn == 0); ++i) world.step(frame);
  EXPECT_FALSE(gun->head_shot_obj->active_self()) << "the notice goes away by itself";
  EXPECT_TRUE(first_round.active_self()) << "the bolt puts a round back on the display";
}

}  // namespace
}  // namespace mission_content
