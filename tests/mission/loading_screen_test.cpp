// The loading screen on a real background load: its caption, its percentage and the "99%" hold before
// the switch, a second start while a load runs, a scene that does not exist; and the release date test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/loading_text.h"
#include "game/frontend/read_date.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

namespace msg = game::msg;

// A scene with a hidden loading panel (caption, percentage, bar) and one object the panel hides.
const char* const scene_with_loading = R"({"name": "from", "objects": [
  {"name": "hud"},
  {"name": "loading", "active": false, "components": [
    {"type": "loading_text", "loading_string": "@/loading/caption:ui_text",
     "percentage_loaded": "@/loading/percentage:ui_text", "loading_bar": "@/loading/bar:ui_image",
     "objs": ["@/hud", null]}],
   "children": [
    {"name": "caption", "components": [{"type": "ui_text"}]},
    {"name": "percentage", "components": [{"type": "ui_text"}]},
    {"name": "bar", "components": [{"type": "ui_image"}]}]}]})";

// Runs the panel against a real scene manager: "from" holds it, "to" is the usual target and
// "other" is what a second start asks for. The panel pointer refers to the first copy of "from",
// so after a switch or a reload the tests look objects up again with root().
class loading_world : public mission_world {
 protected:
  /// A root object by name, active or not.
  vx::game_object* root(const std::string& name) {
    for (vx::game_object* o : world.root_objects())
      if (o->name() == name) return o;
    return nullptr;
  }

  loading_world() : scenes(world) {
    scenes.register_scene("from", 0, scene_with_loading);
    scenes.register_scene("to", 1, R"({"name": "to", "objects": [{"name": "arrived"}]})");
    scenes.register_scene("other", 2, R"({"name": "other", "objects": [{"name": "elsewhere"}]})");
    scenes.load_scene("from");
    world.step(frame);
    panel = root("loading");
  }

  game::loading_text& screen() { return *panel->get_component<game::loading_text>(); }
  std::string percentage() {
    return panel->transform().find("percentage")->object().get_component<vx::ui_text>()->text;
  }
  std::string caption() { return panel->transform().find("caption")->object().get_component<vx::ui_text>()->text; }

  /// Shows the panel and asks it to load `scene`, as the HUD does.
  void start(const std::string& scene) {
    panel->set_active(true);
    world.send_message(*panel, msg::start_loading, scene);
  }

  /// The percentage texts of each frame until the scene changed (or `limit` frames passed).
  std::vector<std::string> run_until_switch(int limit = 200) {
    std::vector<std::string> seen;
    // The limit ends the loop if a load never finishes. The scene is checked again after the step,
    // because the frame that switches leaves no percentage label of "from" to read.
    for (int i = 0; i < limit && scenes.active_scene_name() == "from"; ++i) {
      world.step(frame);
      if (scenes.active_scene_name() == "from") seen.push_back(percentage());
    }
    return seen;
  }

  vx::scene_manager scenes;
  vx::game_object* panel = nullptr;
};

TEST_F(loading_world, holds_99_percent_for_15_frames_then_switches) {
  start("to");
  const std::vector<std::string> seen = run_until_switch();
  ASSERT_EQ(scenes.active_scene_name(), "to");
  EXPECT_NE(root("arrived"), nullptr);
  int at_99 = 0;
  for (const std::string& s : seen) at_99 += s == "99%";
  EXPECT_EQ(at_99, 15);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "Done");
  // The remaining texts must be percentages; an empty one is accepted, for a frame on which no
  // figure has been written yet.
  for (const std::string& s : seen)
    if (s != "99%" && s != "Done" && !s.empty()) {
      EXPECT_EQ(s.back(), '%') << s;
    }
}

TEST_F(loading_world, hides_its_objects_when_opened) {
  start("to");
  // No frame is stepped before this check, so the hiding has to happen during the activation or
  // the message itself.
  EXPECT_FALSE(root("hud")->active_self());
}

TEST_F(loading_world, a_second_start_while_loading_is_ignored) {
  start("to");
  // One frame lets the first load get under way before the second request arrives; the scene
  // reached at the end shows which request won.
  world.step(frame);
  world.send_message(*panel, msg::start_loading, std::string("other"));
  run_until_switch();
  EXPECT_EQ(scenes.active_scene_name(), "to");
}

TEST_F(loading_world, an_unknown_scene_is_logged_and_the_panel_hands_back) {
  start("nowhere");
  // After the failed start the panel closes itself and shows its objects again, undoing what
  // opening it did. It must also drop its loading state, or the guard against a second start would
  // block the retry below.
  for (int i = 0; i < 3; ++i) world.step(frame);
  EXPECT_EQ(scenes.active_scene_name(), "from");
  EXPECT_TRUE(logs.contains("nowhere"));
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(root("hud")->active_self());
  logs.clear();
  start("to");
  run_until_switch();
  EXPECT_EQ(scenes.active_scene_name(), "to") << "a later start still works";
}

TEST_F(loading_world, reload_loads_the_running_scene_again) {
  panel->set_active(true);
  world.send_message(*panel, msg::start_loading_loaded);
  // Opening the panel hid "hud", and a newly loaded copy has it active, so seeing it active marks
  // the end of the reload. The wait is capped at 60 frames.
  for (int i = 0; i < 60 && !root("hud")->active_self(); ++i) world.step(frame);
  EXPECT_EQ(scenes.active_scene_name(), "from");
  ASSERT_NE(root("loading"), nullptr);
  EXPECT_FALSE(root("loading")->active_self()) << "a fresh copy of the scene";
}

TEST_F(loading_world, the_caption_dots_advance_every_8_frames) {
  // No load is started: showing the panel is enough to run the caption. The samples at frames 8,
  // 16 and 24 must have one, two and three dots.
  panel->set_active(true);
  std::vector<std::string> at;
  for (int f = 1; f <= 24; ++f) {
    world.step(frame);
    if (f % 8 == 0) at.push_back(caption());
  }
  EXPECT_EQ(at, (std::vector<std::string>{"加载 .", "加载 ..", "加载 ..."}));
}

struct release_case {
  std::string name;
  int year, month, day;
  bool released;
};

class release_date : public mission_world, public testing::WithParamInterface<release_case> {};

TEST_P(release_date, counts_from_2016_05_28_and_remembers_it) {
  const release_case& c = GetParam();
  auto& reader = world.create_object("date").add_component<game::read_date>();
  // The flag starts as the opposite of the expected value, so compare_to_release() has to write it
  // in both directions and can't pass by leaving it alone.
  game::read_date::dev_release = !c.released;
  vx::player_prefs::current().set_int(game::keys::dev_rel, 0);
  reader.year = c.year;
  reader.month = c.month;
  reader.date = c.day;
  reader.compare_to_release();
  EXPECT_EQ(game::read_date::dev_release, c.released);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::dev_rel), c.released ? 1 : 0);
}

// A comparison of year, month and day taken separately would fail here: 2016-06-01 is released
// although day 1 is below 28, and 2016-04-30 isn't although day 30 is above it. 2017-01-01 counts
// although its month and day are both smaller.
INSTANTIATE_TEST_SUITE_P(loading, release_date,
                         testing::Values(release_case{"day_before", 2016, 5, 27, false},
                                         release_case{"release_day", 2016, 5, 28, true},
                                         release_case{"next_year", 2017, 1, 1, true},
                                         release_case{"later_month_earlier_day", 2016, 6, 1, true},
                                         release_case{"earlier_month_later_day", 2016, 4, 30, false}),
                         case_name{});

TEST_F(mission_world, a_remembered_release_skips_the_date_and_a_fresh_profile_gets_the_key) {
  game::read_date::dev_release = false;
  // A stored 1 has to settle the matter in the first frame; the year staying at 0 shows that no
  // date was read.
  vx::player_prefs::current().set_int(game::keys::dev_rel, 1);
  auto& remembered = world.create_object("date").add_component<game::read_date>();
  world.step(frame);
  EXPECT_TRUE(game::read_date::dev_release);
  EXPECT_EQ(remembered.year, 0) << "the date is not looked at";

  vx::player_prefs::current().delete_key(game::keys::dev_rel);
  // With the key gone, the new reader takes the date from the clock, finds it past the release
  // date and stores 1 for later starts. The check on the year therefore depends on the clock of
  // the machine running the test.
  auto& fresh = world.create_object("date2").add_component<game::read_date>();
  world.step(frame);
  EXPECT_GE(fresh.year, 2026) << "today's UTC date from the clock";
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::dev_rel), 1);
}

}  // namespace
}  // namespace mission_test
