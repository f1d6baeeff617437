// Scene "1" as the game loads it: its per-level tables agree with the level table for all 90 levels, and
// loading it with any level number builds that level and its starting soldiers without a content error
// or a logged error, then plays its first frames cleanly; its player is the weapon holder, wired to the
// objective panel and the mission's controls.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"
#include "game/mission/AudioPause1.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/PlayFX.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/env_start_meta.h"
#include "game/mission/game_starter.h"
#include "game/mission/mission_entry.h"
#include "game/mission/play_fx.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/MouseLook.h"
#include "tests/mission_content/content_probe.h"
#include "tests/mission_content/level_table.h"

namespace mission_content {
namespace {

/// A world running scene "1" at the given level.
struct mission {
  // The scenes are registered before the mission starts, because start_mission is given only the
  // manager and the level number. An exception from loading leaves through this constructor, so no
  // half-loaded mission is handed to a test.
  explicit mission(int level) {
    vx::register_build_scenes(scenes, vx::assets());
    game::start_mission(scenes, level);
  }
  mission(const mission&) = delete;
  mission& operator=(const mission&) = delete;

  // Throws when either the tagged object or the component is missing. A test can then use the
  // reference without checks, and gtest reports the exception as a failure of that test.
  template <class T>
  T& component(const char* tag) {
    vx::game_object* o = world.find_with_tag(vx::name(tag));
    T* c = o ? o->get_component<T>() : nullptr;
    if (!c)
      throw std::runtime_error(std::string("no component of the asked type on the object tagged \"") + tag + "\"");
    return *c;
  }
  // For components found by type alone: none or several is an error, so a test cannot quietly
  // examine the wrong one of two.
  template <class T>
  T& only() {
    auto all = world.find_objects_of_type<T>();
    if (all.size() != 1)
      throw std::runtime_error("expected one component of a type, found " + std::to_string(all.size()));
    return *all.front();
  }

  // Declared before scenes, which is built on it; the reverse order of destruction then keeps the
  // world alive until the manager is gone.
  vx::runtime world;
  vx::scene_manager scenes{world, &vx::assets()};
};

// Returns the texts and not a count, so that comparing with an empty list prints the offending
// messages when a test fails.
std::vector<std::string> errors(const vx::log_capture& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.level == vx::log_level::error) out.push_back(e.text);
  return out;
}

TEST(mission_scene, per_level_tables_follow_the_level_table) {
  mission m(1);
  const auto& levels = level_table();
  // The arrays are indexed directly by level number, and entry 0 is filler: 90 levels make 91
  // entries, and level 90 is the last index.
  const size_t entries = levels.size() + 1;
  auto& spawner = m.component<game::enemy_spawner>("enemy_spawner");
  auto& starter = m.only<game::game_starter>();
  auto& sky = m.only<game::env_start_meta>();
  // These sizes are ASSERTs because the loop below indexes the arrays by level number without
  // further checks. A wrong length has to stop the test before that.
  ASSERT_EQ(spawner.number_of_waves.size(), entries);
  ASSERT_EQ(spawner.max_number_of_waves.size(), entries);
  ASSERT_EQ(spawner.number_of_humvees.size(), entries);
  ASSERT_EQ(spawner.number_of_helis.size(), entries);
  ASSERT_EQ(starter.env_array.size(), entries);
  ASSERT_EQ(starter.env_array_pos.size(), entries);
  ASSERT_EQ(sky.public_seq_array.size(), entries);
  EXPECT_EQ(starter.env_array[0], "") << "entry 0 is not a level";
  ASSERT_EQ(starter.enemy_templates.size(), 7u);
  for (size_t kind = 0; kind < starter.enemy_templates.size(); ++kind)
    EXPECT_TRUE(starter.enemy_templates[kind]) << "no template for enemy type " << kind;
  for (const table_level& row : levels) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    const auto n = static_cast<size_t>(row.level);
    EXPECT_EQ(spawner.number_of_waves[n], row.waves);
    EXPECT_EQ(spawner.max_number_of_waves[n], row.wave_max);
    EXPECT_EQ(spawner.number_of_humvees[n], row.humvees);
    EXPECT_EQ(spawner.number_of_helis[n], row.helis);
    EXPECT_EQ(starter.env_array[n], "prefab:levels/level_" + std::to_string(row.level));
    EXPECT_TRUE(starter.env_array_pos[n]) << "no placement";
    // The sky is looked up in two steps: the level gives an index, and the index picks from
    // skyboxes. The range check comes first so that a bad index fails the test and does not read
    // outside the array.
    const int index = sky.public_seq_array[n];
    ASSERT_TRUE(index >= 0 && index < static_cast<int>(sky.skyboxes.size())) << "sky index " << index;
    ASSERT_TRUE(sky.skyboxes[static_cast<size_t>(index)]);
    // The same index serves both arrays, so they must be equally long.
    EXPECT_EQ(sky.skyboxes.size(), sky.ambient_color.size()) << "every sky needs its ambient colour";
  }
  EXPECT_GE(sky.random_after_no, static_cast<int>(levels.size())) << "later levels would draw a random sky";
}

TEST(mission_scene, builds_every_level_with_its_starting_soldiers) {
  for (const table_level& row : level_table()) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    // Created before the mission, so errors logged while the scene loads are caught as well as
    // those from the frames.
    vx::log_capture log;
    // Held by pointer so that construction can sit inside the try while the mission lives on after
    // it.
    std::unique_ptr<mission> m;
    try {
      m = std::make_unique<mission>(row.level);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "scene \"1\" does not load level " << row.level << ": " << e.what();
      // A level that throws while loading is recorded and the loop goes on, so one run names every
      // such level. The ASSERTs further down end the whole test instead.
      continue;
    }
    vx::game_object* env = m->world.find_with_tag(vx::name("env"));
    ASSERT_TRUE(env) << "no level was built";
    EXPECT_EQ(env->name(), "level_" + std::to_string(row.level));
    // One soldier is expected for each entry in the row's elements column. This is counted before
    // the first step, so nothing spawned during play can blur it.
    EXPECT_EQ(m->world.find_all_with_tag(vx::name("enemy_soldier")).size(), row.elements.size());
    vx::game_object* player = m->world.find_with_tag(vx::name("Player"));
    ASSERT_TRUE(player);
    // The player has to stand exactly at the start position the built level names, already before
    // any frame has run.
    EXPECT_EQ(player->transform().position(),
              env->get_component<game::array_start_pos>()->player_start_pos->position());
    // A few frames let errors show that appear only once the objects update; the log is checked
    // after them and so covers loading too.
    m->world.step_frames(3, 1.0f / 60);
    EXPECT_EQ(errors(log), std::vector<std::string>{});
  }
}

// Level 5's file broken in memory: the mission scene still plays level 4, and choosing level 5 reports that
// file and builds no level instead of failing every level or crashing.
TEST(mission_scene, a_broken_level_file_spoils_only_its_own_level) {
  const std::string file = "prefabs/levels/level_5.json";
  // vx::assets() is shared with the other tests in this process, so the real text is kept here to
  // be put back at the end.
  const std::string intact = vx::assets().read_text(file);
  vx::assets().add("prefab:levels/level_5", nullptr);
  // 1e400 is well-formed JSON but beyond the range of a double, whose largest value is about
  // 1.8e308. The file therefore fails on its value and not on its syntax.
  vx::assets().add_text(file,
                        R"({"name": "level_5", "components": [{"type": "array_start_pos", "level_elements": 1e400}]})");
  struct level_case {
    int level;
    const char* built;  // the level object's name, or "" for none
    const char* error;  // a fragment of the one error logged, or "" for none
  } const cases[] = {{4, "level_4", ""}, {5, "", "level 5 cannot be played: prefabs/levels/level_5.json"}};
  // Level 4 runs with the broken file already in place, which shows that a neighbour is not
  // affected. Level 5 must still construct its mission without throwing; the problem may show only
  // in the log.
  for (const level_case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    vx::log_capture log;
    mission m(c.level);
    m.world.step_frames(3, 1.0f / 60);
    vx::game_object* env = m.world.find_with_tag(vx::name("env"));
    // A missing level object is mapped to the empty name, so one comparison covers both cases.
    EXPECT_EQ(env ? env->name() : "", c.built);
    const std::vector<std::string> logged = errors(log);
    // An empty fragment means that no error may be logged at all. Otherwise the first logged error
    // must contain the fragment, which names the level and its file; later errors are not
    // compared.
    if (*c.error) {
      ASSERT_FALSE(logged.empty());
      EXPECT_NE(logged.front().find(c.error), std::string::npos) << logged.front();
    } else {
      EXPECT_EQ(logged, std::vector<std::string>{});
    }
  }
  // Puts back the text and clears the prefab entry again, so that later tests do not meet the
  // broken level.
  vx::assets().add_text(file, intact);
  vx::assets().add("prefab:levels/level_5", nullptr);
}

TEST(mission_scene, the_player_is_the_weapon_holder_wired_to_the_objective_and_the_controls) {
  vx::log_capture log;
  mission m(1);
  vx::game_object* player = m.world.find_with_tag(vx::name("Player"));
  ASSERT_TRUE(player);
  EXPECT_EQ(player->layer(), 8);
  auto& hud = m.component<game::InGameGUI>("ingamegui");
  auto* look = player->get_component<game::MouseLook>();
  ASSERT_TRUE(look) << "the look sits on the player";
  ASSERT_TRUE(look->mission_objective_panel);
  // Compares addresses: the look and the HUD must hold the very same panel object, because a
  // second copy would be shown by one and never hidden by the other.
  EXPECT_EQ(look->mission_objective_panel.get(), hud.mission_objective_panel.get()) << "the pan shows the HUD's panel";
  EXPECT_FALSE(look->mission_objective_panel->active_self()) << "hidden until the pan ends";
  ASSERT_TRUE(hud.ingame_panel);
  EXPECT_FALSE(hud.ingame_panel->active_self()) << "the controls wait for the OK";

  vx::transform* ok = look->mission_objective_panel->transform().find("ok_button");
  ASSERT_TRUE(ok);
  auto* button = ok->object().get_component<vx::ui_button>();
  ASSERT_TRUE(button);
  ASSERT_EQ(button->on_click_targets.size(), 1u);
  // The click is stored as data, a target object plus an operation name. The compiler cannot check
  // that string against the HUD, so this test pins both, and exactly one target keeps a press from
  // acting twice.
  EXPECT_EQ(button->on_click_targets[0].get(), &hud.object());
  EXPECT_EQ(button->on_click_operations, std::vector<std::string>{"mission_objective_ok_pressed"});

  vx::game_object* camera = m.world.find_with_tag(vx::name("MainCamera"));
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->get_component<vx::camera>());
  EXPECT_TRUE(camera->get_component<vx::audio_listener>());
  EXPECT_TRUE(camera->get_component<vx::audio_source>());
  EXPECT_TRUE(camera->get_component<game::AudioPause1>());
  EXPECT_TRUE(camera->get_component<game::PlayFX>());
  EXPECT_TRUE(camera->get_component<game::play_fx>());

  auto* hands = player->get_component<game::GunHanddle>();
  ASSERT_TRUE(hands);
  vx::transform* slider_at = hud.ingame_panel->transform().find("zoom_slider");
  ASSERT_TRUE(slider_at);
  const vx::ui_slider* slider = slider_at->object().get_component<vx::ui_slider>();
  // The controller sits on the in-game panel, and its slider must be the component found under
  // that panel by name. The weapons below are compared with the same pointer.
  EXPECT_EQ(hud.ingame_panel->get_component<game::FPSInputController>()->zoom_slider.get(), slider);
  // Starts at 1, so slot 0 is left unchecked; every other slot must hold a weapon.
  for (size_t n = 1; n < hands->Guns.size(); ++n) {
    ASSERT_TRUE(hands->Guns[n]) << "weapon " << n;
    EXPECT_EQ(hands->Guns[n]->zoom_slider.get(), slider) << "weapon " << n << " reads the controls' slider";
    EXPECT_EQ(hands->Guns[n]->ingame_music.get(), m.world.find_with_tag(vx::name("ingame_music")))
        << "weapon " << n << " turns the music to action on an alarm";
  }
  // The log was opened before the mission was built, so this covers the loading of the scene as
  // well.
  EXPECT_EQ(errors(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace mission_content
