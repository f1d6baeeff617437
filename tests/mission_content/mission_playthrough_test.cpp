// Whole missions on the real content: after the opening pan the player taps the objective's OK, and
// killing everything the level sends wins it.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "tests/support/ui_tap.h"

namespace {

using namespace game;

constexpr float frame = 1.0f / 60;

// Taps the objective panel's OK with a finger, as the player does once the pan has paused the game.
void tap_objective_ok(vx::runtime& world) {
  vx::game_object* objective =
      world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>()->mission_objective_panel.get();
  ASSERT_TRUE(objective);
  vx::transform* ok = objective->transform().find("ok_button");
  ASSERT_TRUE(ok);
  test_support::tap(world, *ok, frame);
}

// Plays `level`, shooting every soldier and vehicle as soon as it appears, until the HUD hears the end.
bool play_and_kill_everything(int level, int frame_limit, int& frames_used) {
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::runtime world;
  vx::scene_manager scenes(world);
  vx::register_build_scenes(scenes, vx::assets());
  game::start_mission(scenes, level);
  InGameGUI* hud = world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
  for (frames_used = 0; frames_used < frame_limit && !hud->mission_objective_panel->active_self(); ++frames_used)
    world.step(frame);
  EXPECT_EQ(world.time_scale(), 0.0f) << "the pan ends paused behind the objective";
  EXPECT_FALSE(hud->ingame_panel->active_self()) << "the controls wait for the OK";
  tap_objective_ok(world);
  EXPECT_EQ(world.time_scale(), 1.0f) << "the OK resumes play";
  EXPECT_FALSE(hud->mission_objective_panel->active_self());
  EXPECT_TRUE(hud->ingame_panel->active_self());
  for (; frames_used < frame_limit && !hud->is_game_ended; ++frames_used) {
    for (vx::game_object* soldier : world.find_all_with_tag(tags::enemy_soldier))
      world.send_message(*soldier, msg::damage_is, 100.0f);
    for (vx::game_object* vehicle : world.find_all_with_tag(tags::Enemy))
      world.send_message(*vehicle, msg::damage, 1000, vx::send_mode::dont_require_receiver);
    world.step(frame);
  }
  return hud->is_game_ended && hud->game_status;
}

TEST(mission_playthrough, killing_everything_wins_simple_levels_with_waves_and_vehicles_destroyed_by_injected_damage) {
  // Simple levels need no agents, so they can be won before the agents exist: level 1 (the gentle one),
  // and two later ones with several waves, an armoured car and a helicopter. No weapon the player holds
  // can yet deal the "damage" vehicles take, so the loop above injects it; the win shows the vehicles are
  // counted, not that the player can destroy them.
  for (int level : {1, 16, 32}) {
    vx::log_capture log;
    int frames = 0;
    bool won = play_and_kill_everything(level, 60 * 120, frames);
    EXPECT_TRUE(won) << "level " << level << " not won after " << frames << " frames";
    EXPECT_EQ(log.count(vx::log_level::error), 0)
        << "level " << level << ": " << (log.entries().empty() ? "" : log.entries().front().text);
  }
}

}  // namespace
