// Every button and slider binding of the committed content works: each scene of the build list and each
// prefab loads (a binding naming a missing object, a component its target lacks, an operation that type
// does not register or an argument of the wrong kind fails the load, naming the culprit), and in each built
// scene every binding resolves against the live objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/prefab.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"
#include "game/mission/GameManager.h"
#include "tests/mission_content/level_table.h"

namespace mission_content {
namespace {

namespace fs = std::filesystem;

// The keys of every committed prefab, e.g. "ui/pause_panel".
std::vector<std::string> prefab_keys() {
  const fs::path root = fs::path(content_dir()) / "prefabs";
  std::vector<std::string> keys;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json")
      keys.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
  return keys;
}

// The scene names of the build list, in build order.
std::vector<std::string> build_scene_names() {
  std::ifstream in(fs::path(content_dir()) / "scenes/build.json");
  const nlohmann::json list = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& entry : list.at("scenes")) names.push_back(entry.at("name"));
  return names;
}

TEST(bindings_content, every_prefab_loads_with_its_bindings_checked) {
  for (const std::string& key : prefab_keys()) {
    try {
      vx::assets().get<vx::prefab>(key);
    } catch (const vx::content_error& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(bindings_content, every_scene_loads_and_each_of_its_bindings_resolves_against_the_built_objects) {
  vx::runtime world;
  vx::scene_manager scenes(world, &vx::assets());
  vx::register_build_scenes(scenes, vx::assets());
  for (const std::string& name : build_scene_names()) {
    SCOPED_TRACE("scene \"" + name + "\"");
    game::GameManager::level_no = 1;
    try {
      scenes.load_scene(name);
    } catch (const vx::content_error& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    world.step(1.0f / 60);
    for (vx::ui_button* b : world.find_objects_of_type<vx::ui_button>(true))
      for (const std::string& problem : b->on_click_calls().problems(*b, "on_click")) ADD_FAILURE() << problem;
    for (vx::ui_slider* s : world.find_objects_of_type<vx::ui_slider>(true))
      for (const std::string& problem : s->on_value_changed_calls().problems(*s, "on_value_changed", 0.0f))
        ADD_FAILURE() << problem;
  }
  game::GameManager::level_no = 0;
}

}  // namespace
}  // namespace mission_content
