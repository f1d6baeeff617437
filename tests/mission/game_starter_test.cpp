// game_starter: which level is built and where, the starting soldiers and their spawn points, and the
// start of play (mode, time scale, fire permission, tutorial and voice cues, start objects).
#include "game/mission/game_starter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using game::GameManager;
namespace tags = game::tags;

/// The mission scene: HUD, spawner tables for levels 1 and 2 (no waves), and a game_starter with two
/// levels placed at (100, 0, 0) and (200, 0, 0) and seven enemy types.
class game_starter_mission : public mission_world {
 protected:
  // Returns with the scene still open. Levels are built when end_scene() runs, so a test can still
  // set fields on the starter, add listeners or raise flags before calling it.
  game::game_starter& build(const std::vector<int>& level_1_elements = {}, int level_1_points = 3) {
    begin_scene();
    gui = &add_hud();
    game::enemy_spawner& tables = add_spawner();
    // All spawner tables are indexed by level number and need three entries to cover levels 1 and
    // 2; entry 0 is a filler.
    tables.number_of_waves = {0, 0, 0};
    tables.max_number_of_waves = {0, 3, 3};
    tables.number_of_helis = {0, 0, 0};
    tables.number_of_humvees = {0, 0, 0};
    vx::game_object& holder = world.create_object("starter");
    starter = &holder.add_component<game::game_starter>();
    starter->gui_script = gui;
    add_prefab("level_1", level_json("level_1", level_1_points, level_1_elements));
    add_prefab("level_2", level_json("level_2", 1));
    starter->env_array = {"", "prefab:level_1", "prefab:level_2"};
    // An unset place for index 0 keeps this list in step with env_array, so that level n finds its
    // place at index n.
    starter->env_array_pos.emplace_back();
    for (float x : {100.0f, 200.0f}) {
      vx::game_object& spot = world.create_object("level place");
      spot.transform().set_position({x, 0, 0});
      starter->env_array_pos.emplace_back(spot.transform());
    }
    // The type number is both the index in enemy_templates and the last character of the name,
    // from which the placement test reads the type back.
    for (int kind = 0; kind <= 6; ++kind) {
      std::string n = "enemy_" + std::to_string(kind);
      starter->enemy_templates.push_back(add_prefab(n, probe_json(n, "enemy_soldier")));
    }
    return *starter;
  }

  game::InGameGUI* gui = nullptr;
  game::game_starter* starter = nullptr;
};

// The level number asked for, the one actually built, and whether the fallback is reported in the
// log.
struct level_case {
  const char* name;
  int chosen;
  int built;
  bool logged;
};

void PrintTo(const level_case& c, std::ostream* os) { *os << c.name; }

class game_starter_level : public game_starter_mission, public testing::WithParamInterface<level_case> {};

TEST_P(game_starter_level, builds_the_chosen_level_at_its_place_and_falls_back_to_level_1) {
  const level_case& c = GetParam();
  // Has to be set before end_scene(), since the level is chosen and built during loading.
  GameManager::level_no = c.chosen;
  build();
  end_scene();

  vx::game_object* env = world.find_with_tag(tags::env);
  ASSERT_NE(env, nullptr) << "built at load, before any frame";
  EXPECT_EQ(env->name(), "level_" + std::to_string(c.built));
  // Level n stands at x = 100 * n, so the position shows that the place was picked with the same
  // index as the level.
  EXPECT_FLOAT_EQ(env->transform().position().x, 100.0f * static_cast<float>(c.built));
  // The corrected number is written back to the shared static, so code that reads it later agrees
  // with the level that was built.
  EXPECT_EQ(GameManager::level_no, c.built);
  EXPECT_EQ(starter->level_no, c.built);
  EXPECT_EQ(logs.contains("level number is greater than what we have made"), c.logged);
}

// env_array has three entries, so 1 and 2 are the valid numbers and 3 is the first one too large.
// Zero falls back to level 1 silently; a negative number falls back with the same message as one
// that is too large.
INSTANTIATE_TEST_SUITE_P(level_numbers, game_starter_level,
                         testing::Values(level_case{"zero_means_level_1", 0, 1, false},
                                         level_case{"level_2", 2, 2, false},
                                         level_case{"one_past_the_last", 3, 1, true},
                                         level_case{"far_too_large", 99, 1, true}, level_case{"negative", -4, 1, true}),
                         case_name());

struct placement_case {
  const char* name;
  std::vector<int> elements;
  /// (enemy type, spawn point) of each soldier placed, in order.
  std::vector<std::pair<int, int>> placed;
  // How many elements name no enemy type; each of them must leave one line in the log.
  int rejected;
};

void PrintTo(const placement_case& c, std::ostream* os) { *os << c.name; }

class game_starter_placement : public game_starter_mission, public testing::WithParamInterface<placement_case> {};

TEST_P(game_starter_placement, places_each_starting_soldier_at_the_next_spawn_point) {
  const placement_case& c = GetParam();
  GameManager::level_no = 1;
  build(c.elements);
  end_scene();

  std::vector<std::pair<int, int>> placed;
  // Read straight after loading and before any frame, so the list holds just what the placed
  // soldiers reported, in the order of placement.
  for (const event& e : events()) {
    // "enemy_4" ends in '4', which gives type 4. This works only while the types are single
    // digits.
    placed.emplace_back(e.what.back() - '0', e.id);
    // The points lie 10 units apart, counted from the level's place at x = 100, so point 2 is at
    // 120.
    EXPECT_FLOAT_EQ(e.position.x, 100.0f + 10.0f * static_cast<float>(e.id)) << "at its spawn point";
  }
  EXPECT_EQ(placed, c.placed);
  int rejected = 0;
  for (const auto& line : logs.entries())
    rejected += line.text == "see your input regarding generation of the enemies" ? 1 : 0;
  EXPECT_EQ(rejected, c.rejected);

  // Runs the soldiers' first frame, after which each probe knows whether its id was already there.
  world.step(frame);
  for (const spawn_probe* p : world.find_objects_of_type<spawn_probe>())
    EXPECT_TRUE(p->id_before_start) << "the spawn id arrives before the soldier's first frame";
}

// Types 0 to 6 exist, so 7 and -1 are rejected. A rejected element does not use up a spawn point:
// in {0, 7, 2} the soldier of type 2 goes to point 1, not 2. Five soldiers on three points wrap
// round: 0, 1, 2, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    level_elements, game_starter_placement,
    testing::Values(placement_case{"bad_type_is_skipped", {0, 7, 2}, {{0, 0}, {2, 1}}, 1},
                    placement_case{
                        "five_on_three_points", {1, 1, 3, 4, 6}, {{1, 0}, {1, 1}, {3, 2}, {4, 0}, {6, 1}}, 0},
                    placement_case{"negative_type", {-1, 5}, {{5, 0}}, 1}),
    case_name());

TEST_F(game_starter_mission, waits_with_time_stopped_and_then_starts_play) {
  GameManager::level_no = 1;
  GameManager::soldier_killed = 3;
  build({0});
  vx::game_object& banner = world.create_object("loading banner");
  // The second entry is left unset to show that a gap in the list does not stop the start of play.
  starter->start_objs = {banner.self(), {}};
  add_listener(tags::tut_manager, "tutorial hints");
  add_listener(tags::interactive_sound, "voice");
  vx::game_object& eye = add_listener(tags::MainCamera, "main camera");
  eye.add_component<vx::camera>();
  // These flags and the kill count begin at the opposite of what is expected, so that each reset
  // can be seen.
  gui->can_fire = true;
  gui->red_cross_hair = true;
  game::InGameGUI::agent_arrive_or_not = true;
  end_scene();

  EXPECT_EQ(gui->Mode, -1) << "not started while loading";
  EXPECT_EQ(world.time_scale(), 0.0f);

  // The first frame starts play even though the time scale is still 0.
  world.step(frame);
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_FALSE(banner.active_self());
  EXPECT_FALSE(starter->enabled());
  EXPECT_FALSE(gui->can_fire);
  EXPECT_FALSE(gui->red_cross_hair);
  EXPECT_FALSE(game::InGameGUI::agent_arrive_or_not);
  std::vector<std::string> heard;
  // The starting soldier reported itself during loading; that entry is dropped to leave the cues
  // alone.
  for (const event& e : events())
    if (e.what != "enemy_0") heard.push_back(e.what);
  // The comparison covers the order as well: the tutorial's start comes first, then the voice
  // line, then the click.
  EXPECT_EQ(heard, (std::vector<std::string>{"custom_start", "play_kill_them_all", "play_click_sound"}))
      << "level 1 always gets the kill-them-all line";

  world.step_frames(15, frame);  // 0.25 s of play
  EXPECT_FALSE(gui->can_fire);
  // 21 frames, 0.35 s, since play started, just past the 0.3 s for which firing is held back.
  world.step_frames(6, frame);
  EXPECT_TRUE(gui->can_fire) << "0.3 s of game time after play started";
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

TEST_F(game_starter_mission, a_level_asking_for_absurdly_many_soldiers_places_none_and_says_so) {
  GameManager::level_no = 1;
  // One more than the limit, the smallest request that must be refused; it is refused as a whole,
  // not cut down to 1000.
  build(std::vector<int>(game::game_starter::max_starting_soldiers + 1, 0));
  end_scene();
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(
      logs.contains("game_starter: level 1 asks for 1001 starting soldiers; a level may place at most 1000, "
                    "so none are placed"));
}

// A missing tutorial manager is reported as information rather than as an error, and play must
// start all the same.
TEST_F(game_starter_mission, starts_play_without_a_tutorial_manager_and_says_so) {
  GameManager::level_no = 2;
  build();
  end_scene();
  world.step(frame);
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_TRUE(logs.contains("tut_manager not found", vx::log_level::info));
}

TEST_F(game_starter_mission, play_it_is_plays_the_scene_as_built) {
  // Level 7 has no entry in env_array. Without play_it_is it would be replaced by level 1, so
  // keeping the 7 shows that the level choice was skipped entirely.
  GameManager::level_no = 7;
  build().play_it_is = true;
  end_scene();
  world.step(frame);
  EXPECT_EQ(world.find_with_tag(tags::env), nullptr);
  EXPECT_EQ(GameManager::level_no, 7) << "the level number is left alone";
  EXPECT_EQ(gui->Mode, 0);
}

}  // namespace
}  // namespace mission_test
