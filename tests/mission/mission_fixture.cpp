/*
 * Gives each mission test a fresh profile in memory, an asset store with no files behind it and an
 * empty event record, so nothing carries over from disk or from an earlier test. The helpers then
 * build the tagged objects that game code looks up, with probes to record messages. Components
 * added between begin_scene() and end_scene() wake in the latter, after the test has filled in
 * their fields. Levels come as JSON or as live objects, with the same point layout.
 */
#include "mission_fixture.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace mission_test {

// Two points and elements {1, 3} give p0 at x = 0 and p1 at x = 10, a reference to each, and the
// kinds "1, 3". The extra text lands inside the array_start_pos component, so it must be further
// JSON fields, without a leading comma.
std::string level_json(const std::string& name, int points, const std::vector<int>& elements,
                       const std::string& extra) {
  std::string refs, children, kinds;
  for (int i = 0; i < points; ++i) {
    std::string p = "p" + std::to_string(i);
    refs += (i ? ", \"@" : "\"@") + p + "\"";
    children +=
        std::string(i ? ", " : "") + "{\"name\": \"" + p + "\", \"position\": [" + std::to_string(10 * i) + ", 0, 5]}";
  }
  for (size_t i = 0; i < elements.size(); ++i) kinds += (i ? ", " : "") + std::to_string(elements[i]);
  return "{\"name\": \"" + name + "\", \"tag\": \"env\", \"components\": [{\"type\": \"array_start_pos\", " +
         "\"array_enemy_pos\": [" + refs + "], \"level_elements\": [" + kinds + "]" + (extra.empty() ? "" : ", ") +
         extra + "}], \"children\": [" + children + "]}";
}

std::string probe_json(const std::string& kind, const std::string& tag) {
  return "{\"name\": \"" + kind + "\", \"tag\": \"" + tag + "\", \"components\": [{\"type\": \"spawn_probe\"}]}";
}

mission_world::mission_world() {
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  // The directory doesn't exist, so assets have to be registered as text, as add_prefab() does.
  vx::install_assets(std::make_unique<vx::asset_db>("/nonexistent"));
  clear_events();
}

mission_world::~mission_world() { vx::install_assets(nullptr); }

void mission_world::end_scene() {
  loading.reset();
  for (vx::game_object* root : world.root_objects()) world.awaken_tree(*root);
}

vx::asset_ref<vx::prefab> mission_world::add_prefab(const std::string& name, const std::string& json) {
  // The text is stored under its path in the prefabs folder, but fetched by its bare name.
  vx::assets().add_text("prefabs/" + name + ".json", json);
  return vx::assets().get<vx::prefab>(name);
}

game::InGameGUI& mission_world::add_hud(bool with_manager) {
  vx::game_object& hud = world.create_object("hud");
  hud.set_tag(game::tags::ingamegui);
  auto& gui = hud.add_component<game::InGameGUI>();
  if (with_manager) hud.add_component<game::GameManager>();
  return gui;
}

game::enemy_spawner& mission_world::add_spawner() {
  vx::game_object& o = world.create_object("spawner");
  o.set_tag(game::tags::enemy_spawner);
  return o.add_component<game::enemy_spawner>();
}

vx::game_object& mission_world::add_listener(vx::name tag, const std::string& object_name) {
  vx::game_object& o = world.create_object(object_name);
  o.set_tag(tag);
  o.add_component<message_probe>();
  return o;
}

game::class_of_trans& mission_world::add_points(vx::name tag, const std::vector<vx::vec3>& positions) {
  vx::game_object& holder = world.create_object(tag.str());
  holder.set_tag(tag);
  auto& points = holder.add_component<game::class_of_trans>();
  for (vx::vec3 p : positions) {
    vx::game_object& point = world.create_object("point", &holder.transform());
    point.transform().set_position(p);
    // The list keeps the order of the given positions, so a test can refer to a point by its
    // index.
    points.trasn.emplace_back(point.transform());
  }
  return points;
}

game::array_start_pos& mission_world::add_level(int points) {
  vx::game_object& env = world.create_object("level");
  env.set_tag(game::tags::env);
  auto& level = env.add_component<game::array_start_pos>();
  for (int i = 0; i < points; ++i) {
    vx::game_object& point = world.create_object("p" + std::to_string(i), &env.transform());
    point.transform().set_position({10.0f * static_cast<float>(i), 0, 5});
    level.array_enemy_pos.emplace_back(point.transform());
  }
  return level;
}

}  // namespace mission_test
