// Every level of the three missions fought on the real mission scene by a marksman who fells one soldier
// at a time: soldiers keep apart from each other the whole fight, one hit kills, and the kill counter
// counts exactly the soldiers who died.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/mission/player_queries.h"
#include "game/mission/shared_state.h"
#include "game/profile/vocabulary.h"
#include "tests/support/ui_tap.h"

namespace {

using namespace game;

// All waiting here is counted in steps of this length, so the tests depend on simulated time and
// not on the speed of the machine.
constexpr float frame = 1.0f / 60;
/// Frames a level is fought for at most: two minutes of play.
constexpr int frame_cap = 60 * 120;
/// Frames between the marksman's shots.
constexpr int shot_interval = 40;
/// Living soldiers closer than this (across, at one height) stand inside each other.
constexpr float overlap = 0.35f;

// Packs the index into the high 32 bits and the generation into the low ones: index 5 with
// generation 2 gives 5 * 2^32 + 2. Ids that differ in either part get different keys, so a soldier
// whose index matches an earlier one's is still told apart by generation.
uint64_t key(const vx::game_object& o) {
  const vx::handle_id id = o.id();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// One instance collects the results of all thirty levels of a mission; levels_ended counts the
// levels that left the playing state before the frame cap.
struct fight {
  int levels_ended = 0;
  std::vector<std::string> problems;
};

// Plays one level and notes what went wrong.
void fight_level(int level, fight& out) {
  vx::runtime world;
  vx::scene_manager scenes(world);
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::register_build_scenes(scenes, vx::assets());
  // The level number is the seed, so a failing level draws the same random sequence when it is run
  // again.
  vx::seed_rng(static_cast<uint64_t>(level));
  start_mission(scenes, level);
  InGameGUI& hud = *world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
  // Gives the objective panel up to 1800 frames, 30 s of play, to show; the loop ends early once
  // it is active, and its button is tapped next.
  for (int i = 0; i < 60 * 30 && !hud.mission_objective_panel->active_self(); ++i) world.step(frame);
  test_support::tap(world, *hud.mission_objective_panel->transform().find("ok_button"), frame);

  const std::string at = "level " + std::to_string(level) + ": ";
  // Refs, not raw pointers: bodies are removed during the fight, and a ref then tests false
  // instead of dangling.
  std::vector<vx::ref<vx::game_object>> seen;
  std::set<uint64_t> seen_ids, died;
  bool alarmed = false;
  for (int n = 0; n < frame_cap && mission_state(world) == mission_outcome::playing; ++n) {
    world.step(frame);
    const std::vector<vx::game_object*> living = world.find_all_with_tag(tags::enemy_soldier);
    for (vx::game_object* s : living)
      if (seen_ids.insert(key(*s)).second) seen.emplace_back(s);
    // A dead soldier carries another tag and is missing from `living`, so deaths are looked for
    // among everyone seen so far. This runs each frame because a removed body can no longer be
    // asked for its tag; the set keeps one entry however often a body is met.
    for (const vx::ref<vx::game_object>& s : seen)
      if (s && s->compare_tag(tags::dead_soldier)) died.insert(key(*s));
    for (size_t i = 0; i < living.size(); ++i)
      for (size_t j = i + 1; j < living.size(); ++j) {
        const vx::vec3 a = living[i]->transform().position(), b = living[j]->transform().position();
        const vx::vec3 across{a.x - b.x, 0, a.z - b.z};
        // Soldiers 0.3 apart in x and 0.1 in z are about 0.32 apart and are reported; with 1.5 or
        // more between their heights they are not.
        if (std::abs(a.y - b.y) < 1.5f && across.length() < overlap)
          out.problems.push_back(at + living[i]->name() + " and " + living[j]->name() + " overlap at frame " +
                                 std::to_string(n));
      }
    // Shots fall on frames 0, 40, 80 and so on. One that finds nobody alive, or a nonzero Mode, is
    // dropped, and the next chance comes 40 frames later.
    if (n % shot_interval != 0 || living.empty() || hud.Mode != 0) continue;
    vx::game_object& target = *living.front();
    if (!alarmed) {
      for (vx::game_object* s : living) world.send_message(*s, msg::start_shooting, {}, vx::send_mode::dont_require_receiver);
      alarmed = true;
    }
    // The tag is read right after the call, with no step between, so the death has to take effect
    // while the message is being handled.
    world.send_message(target, msg::damage_is, 100.0f);
    if (!target.compare_tag(tags::dead_soldier)) out.problems.push_back(at + target.name() + " survived a rifle hit");
  }
  // The scan inside the loop comes before the shot, so a soldier felled on the last frame is not
  // in `died` yet; without this second pass the count could come out one short.
  for (const vx::ref<vx::game_object>& s : seen)
    if (s && s->compare_tag(tags::dead_soldier)) died.insert(key(*s));
  if (GameManager::soldier_killed != static_cast<int>(died.size()))
    out.problems.push_back(at + "soldier_killed is " + std::to_string(GameManager::soldier_killed) + " but " +
                           std::to_string(died.size()) + " soldiers died");
  if (mission_state(world) != mission_outcome::playing) ++out.levels_ended;
  // Keeps the first twenty problems of the mission, so one bad level cannot flood the report.
  if (out.problems.size() > 20) out.problems.resize(20);
}

class every_level : public testing::TestWithParam<int> {};

TEST_P(every_level, soldiers_keep_apart_die_from_one_hit_and_are_counted_once) {
  const int mission = GetParam();
  fight f;
  // Mission 0 covers levels 1 to 30, mission 1 levels 31 to 60 and mission 2 levels 61 to 90.
  for (int level = mission * 30 + 1; level <= mission * 30 + 30; ++level) {
    // The kill counter is static and outlives each level's runtime, so it must be reset before
    // every fight or the comparison with `died` would include earlier levels.
    reset_shared_state();
    fight_level(level, f);
  }
  std::string problems;
  for (const std::string& p : f.problems) problems += p + "\n";
  EXPECT_EQ(problems, "");
  EXPECT_GT(f.levels_ended, 0) << "no level of the mission came to an end";
}

INSTANTIATE_TEST_SUITE_P(missions, every_level, testing::Values(0, 1, 2));

}  // namespace
