// The wave spawner: when waves start, how big they are, where their soldiers stand, which vehicles follow
// each wave, when the waves count as complete, and the mission's rocket budget.
#include "game/mission/enemy_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using game::GameManager;
namespace tags = game::tags;

/// Level 1 of a test mission.
struct wave_level {
  // The counts here become entry 1 of the spawner's per-level tables.
  int waves = 3;
  /// Entry of max_number_of_waves for the level; -1 leaves the level out of the table.
  int wave_bound = 20;
  /// High enough by default that every wave follows the previous one at once.
  int min_enemies = 1000;
  // Vehicle numbers are quotas for the whole level, not per wave.
  int helis = 0;
  int humvees = 0;
  int soldier_points = 12;
  // When false, the spawner gets no helicopter template although the quota may ask for
  // helicopters; humvee_points does the same for humvees by leaving out their spawn points.
  bool heli_template = true;
  bool humvee_points = true;
  /// A GameManager on the HUD and a simple level, so the win test runs.
  bool with_manager = false;
};

/// What followed one radio call: the soldiers of the wave, then any vehicles.
struct wave_record {
  // Both lists keep the order of the log. Helicopters and humvees share one list and are told
  // apart by the event's name.
  std::vector<event> soldiers;
  std::vector<event> vehicles;
};

// Tests describe a level, build() turns it into a scene, the world is stepped, and waves_in_log()
// reads back what the probes recorded. The spawned objects are probes, so only the spawner's own
// behaviour is under test.
class enemy_spawner_waves : public mission_world {
 protected:
  // The spawner is fully configured between begin_scene() and end_scene(). The tables are indexed
  // by level number, hence the unused entry 0 in front of the one for level 1.
  game::enemy_spawner& build(const wave_level& l) {
    GameManager::level_no = 1;
    begin_scene();
    hud = &add_hud(l.with_manager);
    add_listener(tags::interactive_sound, "voice");
    add_level(l.soldier_points).is_simple_level = l.with_manager;
    // Helicopter points differ only in z and humvee points only in x, so a vehicle's position
    // alone reveals which point it was given.
    add_points(tags::heli_spawn_pos, {{0, 50, 0}, {0, 50, 100}});
    if (l.humvee_points) add_points(tags::humvee_spawn_pos, {{-20, 0, 0}, {20, 0, 0}});
    game::enemy_spawner& s = add_spawner();
    s.number_of_waves = {0, l.waves};
    // Without a bound the table still has its entry 0, so level 1 falls just past the end, as in a
    // level nobody filled in.
    s.max_number_of_waves = l.wave_bound < 0 ? std::vector<int>{0} : std::vector<int>{0, l.wave_bound};
    s.min_enemies = l.min_enemies;
    s.number_of_helis = {0, l.helis};
    s.number_of_humvees = {0, l.humvees};
    s.soldier_template = add_prefab("soldier", probe_json("soldier", "enemy_soldier"));
    if (l.heli_template) s.heli_template = add_prefab("heli", probe_json("heli", "Enemy"));
    s.humvee_template = add_prefab("humvee", probe_json("humvee", "Enemy"));
    end_scene();
    return s;
  }

  /// Steps until the spawner reports the last wave (or gives up after `limit` frames).
  void run_until_waves_complete(int limit = 600) {
    // Stops in the frame the flag goes up, so a test interested in what comes afterwards has to
    // step further. The assertion below leaves only this helper; the calling test carries on after
    // a failure.
    for (int i = 0; i < limit && !GameManager::waves_completed; ++i) world.step(frame);
    ASSERT_TRUE(GameManager::waves_completed);
  }

  // Cuts the log at each play_wave_sound: what follows belongs to that wave until the next call.
  // The sequence sound, soldier, soldier, heli, sound, soldier gives two records. Anything not
  // named "soldier" is filed as a vehicle, so a new kind of event in these scenes would show up
  // there.
  static std::vector<wave_record> waves_in_log() {
    std::vector<wave_record> waves;
    for (const event& e : events()) {
      if (e.what == "play_wave_sound") {
        waves.emplace_back();
        continue;
      }
      // There is no record to append to yet, and back() on an empty vector is undefined, so the
      // event is reported and skipped.
      if (waves.empty()) {
        ADD_FAILURE() << e.what << " before any radio call";
        continue;
      }
      (e.what == "soldier" ? waves.back().soldiers : waves.back().vehicles).push_back(e);
    }
    return waves;
  }

  // Set by build() and null before it; the object belongs to the world.
  game::InGameGUI* hud = nullptr;
};

TEST_F(enemy_spawner_waves, a_wave_starts_with_the_radio_call_the_frame_after_the_living_fall_to_min_enemies) {
  wave_level level;
  level.min_enemies = 2;
  level.wave_bound = 3;
  build(level);
  std::vector<vx::game_object*> alive;
  // These carry only the tag, so they count as living soldiers without writing events that would
  // blur the log.
  for (int i = 0; i < 3; ++i) {
    alive.push_back(&world.create_object("placed soldier"));
    alive.back()->set_tag(tags::enemy_soldier);
  }

  world.step_frames(20, frame);
  EXPECT_TRUE(events().empty()) << "three alive is more than min_enemies";

  // Changing the tag is enough to take a soldier out of the count; the object stays in the world.
  // That leaves two alive, which equals min_enemies and so allows the wave.
  alive[0]->set_tag(tags::dead_soldier);
  world.step(frame);
  // Exactly one event means the call has this frame to itself and no soldier comes with it.
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].what, "play_wave_sound");
  world.step(frame);
  EXPECT_EQ(events_named("soldier").size(), 1u) << "one soldier a frame from the next frame on";
}

// One row of the size test: the table entry, the sizes allowed, whether they should differ between
// waves, and whether a warning about the missing entry is expected.
struct size_case {
  const char* name;
  int wave_bound;
  int smallest, largest;
  bool varies;
  bool logs_missing_bound;
};

// GoogleTest finds this through argument-dependent lookup and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const size_case& c, std::ostream* os) { *os << c.name; }

class enemy_spawner_wave_size : public enemy_spawner_waves, public testing::WithParamInterface<size_case> {};

TEST_P(enemy_spawner_wave_size, is_drawn_below_the_levels_bound_and_kept_within_2_to_10) {
  const size_case& c = GetParam();
  wave_level level;
  // Sizes are random, so one wave proves little; twelve give the smallest size a chance to appear
  // and the sizes a chance to differ.
  level.waves = 12;
  level.wave_bound = c.wave_bound;
  build(level);
  run_until_waves_complete();

  std::vector<wave_record> waves = waves_in_log();
  ASSERT_EQ(waves.size(), 12u);
  std::set<size_t> sizes;
  for (const wave_record& w : waves) sizes.insert(w.soldiers.size());
  // The smallest size must actually occur, whereas the largest is only a ceiling, since twelve
  // draws need not hit it.
  EXPECT_EQ(*sizes.begin(), static_cast<size_t>(c.smallest));
  EXPECT_LE(*sizes.rbegin(), static_cast<size_t>(c.largest));
  // The set drops duplicates, so more than one element means that at least two waves differed in
  // size.
  EXPECT_EQ(sizes.size() > 1, c.varies);
  EXPECT_EQ(logs.contains("maximum number of waves is not defined in aray", vx::log_level::warning),
            c.logs_missing_bound);
}

INSTANTIATE_TEST_SUITE_P(bounds, enemy_spawner_wave_size,
                         testing::Values(size_case{"bound_3_gives_exactly_2", 3, 2, 2, false, false},
                                         size_case{"bound_20_gives_2_to_10", 20, 2, 10, true, false},
                                         size_case{"no_bound_draws_10_to_14", -1, 2, 10, true, true}),
                         case_name());

TEST_F(enemy_spawner_waves, soldiers_take_the_spawn_points_in_turn_and_each_wave_starts_again_at_point_0) {
  wave_level level;
  level.waves = 8;
  // Three points are fewer than a large wave needs, so the index has to wrap: five soldiers stand
  // at 0, 1, 2, 0, 1.
  level.soldier_points = 3;
  build(level);
  run_until_waves_complete();

  size_t largest = 0;
  for (const wave_record& w : waves_in_log()) {
    largest = std::max(largest, w.soldiers.size());
    for (size_t i = 0; i < w.soldiers.size(); ++i) {
      const int point = static_cast<int>(i % 3);
      EXPECT_EQ(w.soldiers[i].id, point);
      EXPECT_FLOAT_EQ(w.soldiers[i].position.x, 10.0f * static_cast<float>(point));
      if (i > 0) {
        EXPECT_EQ(w.soldiers[i].frame, w.soldiers[i - 1].frame + 1) << "one soldier per frame";
      }
    }
  }
  // Without a wave of at least five the loop above would hardly test wrapping, so a run of small
  // waves fails instead of passing unnoticed.
  EXPECT_GE(largest, 5u) << "the run must include a wave that wraps past the last point";
  // Looks at the probes themselves, because the order in which messages arrived is kept in each
  // one's own log. The check for an empty log has to come before front().
  for (const spawn_probe* p : world.find_objects_of_type<spawn_probe>()) {
    ASSERT_FALSE(p->log.empty());
    EXPECT_EQ(p->log.front().message.str(), game::msg::start_shooting.str())
        << "\"start_shooting\" comes first, then \"my_spawn_id\"";
    EXPECT_TRUE(p->id_before_start) << "the spawn id arrives before the soldier's first-frame start";
  }
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

struct vehicle_case {
  const char* name;
  int waves, helis, humvees;
  // One inner list per wave, holding the vehicle kinds in order of arrival; an empty inner list
  // means that the wave brought none.
  std::vector<std::vector<std::string>> after_each_wave;
};

void PrintTo(const vehicle_case& c, std::ostream* os) { *os << c.name; }

class enemy_spawner_vehicles : public enemy_spawner_waves, public testing::WithParamInterface<vehicle_case> {};

TEST_P(enemy_spawner_vehicles, follow_waves_until_the_quotas_are_used_and_the_rest_come_with_the_last_wave) {
  const vehicle_case& c = GetParam();
  wave_level level;
  level.waves = c.waves;
  level.helis = c.helis;
  level.humvees = c.humvees;
  build(level);
  // One frame is enough to tell the cases apart: with no waves the level is complete already,
  // otherwise the flag must still be down.
  world.step(frame);
  EXPECT_EQ(GameManager::waves_completed, c.waves == 0) << "a level without waves is complete at once";
  run_until_waves_complete();
  // The flag may go up before everything is in the log, so 30 more frames collect late vehicles
  // and would also expose any beyond the quotas.
  world.step_frames(30, frame);

  std::vector<wave_record> waves = waves_in_log();
  // Stops the test on a mismatch, since the loop indexes both lists with the same number.
  ASSERT_EQ(waves.size(), c.after_each_wave.size());
  for (size_t w = 0; w < waves.size(); ++w) {
    std::vector<std::string> kinds;
    for (const event& v : waves[w].vehicles) {
      kinds.push_back(v.what);
      EXPECT_EQ(v.frame, waves[w].vehicles.front().frame) << "a wave's vehicles arrive together";
    }
    EXPECT_EQ(kinds, c.after_each_wave[w]) << "after wave " << w + 1;
  }
  for (const char* kind : {"heli", "humvee"}) {
    std::vector<event> made = events_named(kind);
    // Vehicles of a kind alternate between their two points. Each index is compared with the one
    // before it, so the first may be either point: 1, 0, 1 passes as well as 0, 1, 0.
    for (size_t i = 1; i < made.size(); ++i) EXPECT_EQ(made[i].id, (made[i - 1].id + 1) % 2) << kind;
  }
}

// With one helicopter and two humvees, the first wave brings one of each, the second the remaining
// humvee, and the third finds the quotas used up. A single wave is also the last, so all three
// humvees come at once. Without waves the quotas are never touched.
INSTANTIATE_TEST_SUITE_P(
    levels, enemy_spawner_vehicles,
    testing::Values(vehicle_case{"three_waves_one_heli_two_humvees", 3, 1, 2, {{"heli", "humvee"}, {"humvee"}, {}}},
                    vehicle_case{"one_wave_three_humvees", 1, 0, 3, {{"humvee", "humvee", "humvee"}}},
                    vehicle_case{"no_waves_no_vehicles", 0, 2, 2, {}}),
    case_name());

TEST_F(enemy_spawner_waves, vehicles_stand_at_their_spawn_point_and_are_told_its_index) {
  wave_level level;
  level.waves = 1;
  level.helis = 1;
  level.humvees = 1;
  build(level);
  run_until_waves_complete();

  std::vector<event> helis = events_named("heli"), humvees = events_named("humvee");
  ASSERT_EQ(helis.size(), 1u);
  ASSERT_EQ(humvees.size(), 1u);
  // Either point is accepted as long as position and index agree: index 1 means z = 100, index 0
  // means z = 0.
  EXPECT_FLOAT_EQ(helis[0].position.z, 100.0f * static_cast<float>(helis[0].id));
  EXPECT_FLOAT_EQ(humvees[0].position.x, humvees[0].id == 0 ? -20.0f : 20.0f);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

struct unspawned_case {
  const char* name;
  bool heli_template, humvee_points;
  std::vector<std::string> spawned;
};

void PrintTo(const unspawned_case& c, std::ostream* os) { *os << c.name; }

class enemy_spawner_unspawned : public enemy_spawner_waves, public testing::WithParamInterface<unspawned_case> {};

// Destroys everything tagged `tag`, counting vehicles the way a destroyed vehicle does.
void destroy_all(vx::runtime& world, vx::name tag) {
  // The probes do not keep the destroyed counts, so they are raised here by hand; the win test
  // relies on them. Soldiers pass through without being counted because of the tag check, and
  // every probe tagged Enemy that is not named "heli" counts as a humvee.
  for (vx::game_object* o : world.find_all_with_tag(tag)) {
    if (o->get_component<spawn_probe>() && tag == tags::Enemy)  // a probe is named after its kind
      ++(o->name() == "heli" ? GameManager::heli_destroyed : GameManager::humvee_destroyed);
    world.destroy(*o);
  }
}

TEST_P(enemy_spawner_unspawned, vehicles_that_never_came_are_not_waited_for_by_the_win_test) {
  const unspawned_case& c = GetParam();
  wave_level level;
  level.waves = 1;
  level.helis = 1;
  level.humvees = 2;
  level.heli_template = c.heli_template;
  level.humvee_points = c.humvee_points;
  level.with_manager = true;
  game::enemy_spawner& s = build(level);
  GameManager& manager = *hud->object().get_component<GameManager>();
  run_until_waves_complete();
  world.step(frame);

  std::vector<std::string> spawned;
  for (const wave_record& w : waves_in_log())
    for (const event& v : w.vehicles) spawned.push_back(v.what);
  EXPECT_EQ(spawned, c.spawned);
  // The produced counts follow what really appeared, not the quotas of 1 and 2: without a
  // helicopter template they add up to 2, not 3.
  EXPECT_EQ(s.heli_generated + s.humvee_generated, static_cast<int>(c.spawned.size())) << "counted as produced";

  // Soldiers go first to separate the two conditions. If no vehicle came, the mission must end
  // here; if any did, it has to stay open until the second round below.
  destroy_all(world, tags::enemy_soldier);
  world.step_frames(30, frame);
  EXPECT_EQ(manager.is_game_end, c.spawned.empty()) << "the vehicles that came must be destroyed first";
  destroy_all(world, tags::Enemy);
  world.step_frames(30, frame);
  EXPECT_TRUE(manager.is_game_end) << "won once everything that came is destroyed";
  // The end flag alone does not tell a win from a loss, so the status is checked too.
  EXPECT_TRUE(manager.is_game_status);
}

INSTANTIATE_TEST_SUITE_P(levels, enemy_spawner_unspawned,
                         testing::Values(unspawned_case{"all_spawned", true, true, {"heli", "humvee", "humvee"}},
                                         unspawned_case{"no_heli_template", false, true, {"humvee", "humvee"}},
                                         unspawned_case{"no_humvee_spawn_point", true, false, {"heli"}},
                                         unspawned_case{"neither_spawned", false, false, {}}),
                         case_name());

// One mission start: what was saved, which level is asked for, and the budget expected. A null
// log_line means that no error may be logged at all.
struct budget_case {
  const char* name;
  int saved;  // -1: the key is absent
  int level_no;
  bool with_hud;
  int budget;
  const char* log_line;
};

void PrintTo(const budget_case& c, std::ostream* os) { *os << c.name; }

class enemy_spawner_rockets : public mission_world, public testing::WithParamInterface<budget_case> {};

TEST_P(enemy_spawner_rockets, budget_is_the_levels_vehicles_plus_the_saved_rockets) {
  const budget_case& c = GetParam();
  // A negative value leaves the key unwritten, so the spawner meets preferences that have never
  // held it.
  if (c.saved >= 0) vx::player_prefs::current().set_int(game::keys::saved_missiles, c.saved);
  GameManager::level_no = c.level_no;
  begin_scene();
  add_level(1);
  game::InGameGUI* hud = c.with_hud ? &add_hud(false) : nullptr;
  game::enemy_spawner& s = add_spawner();
  // Zero waves keep soldiers and vehicles out of the run; the vehicle tables still count towards
  // the budget.
  s.number_of_waves = {0, 0};
  s.max_number_of_waves = {0, 3};
  s.number_of_helis = {0, 1};
  s.number_of_humvees = {0, 1};
  end_scene();
  world.step(frame);

  EXPECT_EQ(game::enemy_spawner::max_rockets, c.budget);
  if (hud) {
    // The HUD is added to the scene before the spawner, yet its copy must already hold the
    // finished sum, so the budget has to be set before the HUD's start runs.
    EXPECT_EQ(hud->total_level_rockets, c.budget) << "the HUD copies the full budget at its start";
  }
  // Saved rockets are read but not used up, so the stored number stays. An absent key must exist
  // afterwards with 0; the fallback of -1 would reveal that it was not written.
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::saved_missiles, -1), std::max(c.saved, 0));
  if (c.log_line)
    EXPECT_TRUE(logs.contains(c.log_line));
  else
    EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

// In level 1 the tables give one helicopter and one humvee: 2 + 2 saved = 4, 2 + 0 = 2, and 2 + 1
// = 3 without a HUD. Level 5 lies past the two-entry tables and has nothing saved, yet gets 3
// along with the logged problem.
INSTANTIATE_TEST_SUITE_P(missions, enemy_spawner_rockets,
                         testing::Values(budget_case{"saved_rockets_are_added", 2, 1, true, 4, nullptr},
                                         budget_case{"absent_key_is_written_as_0", -1, 1, true, 2, nullptr},
                                         budget_case{"level_outside_the_tables", 0, 5, true, 3,
                                                     "problem is with the level number and array in enemy_spawner"},
                                         budget_case{"no_hud", 1, 1, false, 3,
                                                     "enemy spawner::: issue in finding ingamegui script"}),
                         case_name());

}  // namespace
}  // namespace mission_test
