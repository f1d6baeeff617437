// The shared vocabulary and the delivery rules it relies on: composite keys, every operation a game
// component registers named in the vocabulary, the dead-soldier retag, spawn messages before start, delayed
// calls held by a pause, and optional sends to the outside ad object.
#include "game/profile/vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/profile/diable_after.h"
#include "profile_fixture.h"

namespace {

namespace keys = game::keys;
namespace tags = game::tags;
namespace msg = game::msg;
using profile_test::frame;
using profile_test::fresh_world;
using tag_lookups = fresh_world;
using message_delivery = fresh_world;
using delayed_calls = fresh_world;

TEST(composite_keys, are_the_prefix_the_decimal_number_and_the_suffix) {
  struct key_case {
    std::string built;
    std::string expected;
  };
  const key_case cases[] = {
      {keys::weapon_key(2, keys::attribute::zoom), "weapon_2_zoom"},
      {keys::weapon_key(1, keys::attribute::clipsize), "weapon_1_clipsize"},
      {keys::weapon_key(10, keys::attribute::damage), "weapon_10_damage"},
      {keys::weapons_unlocked_key(7), "weapons_unlocked_7"},
      {keys::weapons_unlocked_key(12), "weapons_unlocked_12"},
      {keys::shield_key(0), "shield_0"},
      {keys::shield_key(3), "shield_3"},
  };
  for (const key_case& c : cases) EXPECT_EQ(c.built, c.expected);
}

namespace fs = std::filesystem;

const fs::path source_root = VX_SOURCE_DIR;

// The texts of the message and call constants, read from the header itself so the list cannot drift.
std::set<std::string> vocabulary_operation_names() {
  std::ifstream in(source_root / "game/profile/vocabulary.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string header = text.str();
  std::set<std::string> names;
  // Names may be written in any script (the publisher's Chinese button operations), so anything but quotes.
  const std::regex constant(R"re(inline const vx::name [^{\s]+\{"([^"]+)"\};)re");
  for (const char* space : {"namespace msg {", "namespace calls {"}) {
    const size_t begin = header.find(space);
    const size_t end = header.find("}  // namespace", begin);
    if (begin == std::string::npos || end == std::string::npos) continue;
    const std::string block = header.substr(begin, end - begin);
    for (std::sregex_iterator m(block.begin(), block.end(), constant), done; m != done; ++m) names.insert((*m)[1]);
  }
  return names;
}

// Game components live in a file pair named exactly like the type, one folder per subsystem.
bool is_game_component(const vx::component_type& type) {
  for (const fs::directory_entry& folder : fs::directory_iterator(source_root / "game"))
    if (folder.is_directory() && fs::exists(folder.path() / (type.name + ".h"))) return true;
  return false;
}

TEST(vocabulary, names_every_operation_a_game_component_registers) {
  const std::set<std::string> known = vocabulary_operation_names();
  ASSERT_TRUE(known.count(msg::damage_is.str()) && known.count(game::calls::make_heli.str()))
      << "the header's msg and calls namespaces were not read";
  std::set<std::string> checked_types;
  for (const vx::component_type* type : vx::component_types()) {
    if (!is_game_component(*type)) continue;
    checked_types.insert(type->name);
    for (const vx::message_desc& m : type->messages) {
      EXPECT_FALSE(m.name.empty()) << type->name << " registered an operation before its name constant was made";
      EXPECT_TRUE(known.count(m.name)) << type->name << " registers \"" << m.name
                                       << "\", which game/profile/vocabulary.h does not name";
    }
  }
  for (const char* expected : {"Gun", "InGameGUI", "interactive_sound_player", "diable_after"})
    EXPECT_TRUE(checked_types.count(expected)) << expected << " was not recognised as a game component";
}

TEST_F(tag_lookups, a_retagged_dead_soldier_leaves_every_enemy_soldier_lookup_but_stays_in_the_scene) {
  vx::game_object& alive = world.create_object("soldier_a");
  vx::game_object& dying = world.create_object("soldier_b");
  alive.set_tag(tags::enemy_soldier);
  dying.set_tag(tags::enemy_soldier);
  ASSERT_EQ(world.find_all_with_tag(tags::enemy_soldier).size(), 2u);

  dying.set_tag(tags::dead_soldier);
  world.step(frame);

  EXPECT_EQ(world.find_all_with_tag(tags::enemy_soldier), std::vector<vx::game_object*>{&alive});
  EXPECT_EQ(world.find_with_tag(tags::dead_soldier), &dying);
  EXPECT_EQ(world.find("soldier_b"), &dying);
}

// Records the order in which a spawned soldier sees its call-ins and its spawn id.
class spawn_order_probe : public vx::behaviour {
  VX_COMPONENT(spawn_order_probe)

 public:
  std::vector<std::string> seen;
  int spawn_id = -1;
  int spawn_id_at_start = -1;
  void awake() override { seen.push_back("awake"); }
  void start() override {
    seen.push_back("start");
    spawn_id_at_start = spawn_id;
  }
  void my_spawn_id(int id) {
    seen.push_back("my_spawn_id");
    spawn_id = id;
  }
};
void spawn_order_probe::describe(vx::type_builder<spawn_order_probe>& t) {
  t.message<&spawn_order_probe::my_spawn_id>(msg::my_spawn_id.str());
}
VX_REGISTER_COMPONENT(spawn_order_probe)

// Spawns a soldier from its update and hands it its spawn id at once, as the wave spawner does.
class spawner_probe : public vx::behaviour {
  VX_COMPONENT(spawner_probe)

 public:
  vx::ref<spawn_order_probe> spawned;
  void update() override {
    if (spawned) return;
    vx::game_object& soldier = world().create_object("soldier");
    spawned = soldier.add_component<spawn_order_probe>();
    world().send_message(soldier, msg::my_spawn_id, 4);
  }
};
void spawner_probe::describe(vx::type_builder<spawner_probe>&) {}
VX_REGISTER_COMPONENT(spawner_probe)

TEST_F(message_delivery, a_spawn_message_sent_right_after_creation_arrives_after_awake_and_before_start) {
  vx::ref<spawner_probe> spawner = world.create_object("spawner").add_component<spawner_probe>();
  world.step_frames(3, frame);

  ASSERT_TRUE(spawner->spawned);
  const spawn_order_probe& soldier = *spawner->spawned;
  EXPECT_EQ(soldier.seen, (std::vector<std::string>{"awake", "my_spawn_id", "start"}));
  EXPECT_EQ(soldier.spawn_id_at_start, 4);
}

TEST_F(delayed_calls, a_delayed_call_scheduled_during_a_pause_waits_for_play_and_its_delay_in_game_time) {
  world.set_time_scale(0);
  vx::game_object& popup = world.create_object("popup");
  popup.add_component<game::diable_after>();  // schedules "disable" in 1.5 s of game time
  world.step_frames(600, frame);              // ten real seconds paused
  ASSERT_TRUE(popup.active_self());

  world.set_time_scale(1);
  world.step_frames(88, frame);  // 1.47 s of play
  EXPECT_TRUE(popup.active_self());
  world.step_frames(4, frame);  // 1.53 s
  EXPECT_FALSE(popup.active_self());
}

TEST_F(message_delivery, start_ad_sent_receiver_optional_without_an_ad_object_does_nothing_and_logs_nothing) {
  vx::log_capture log;
  // The way the HUD and the menu reach the ad object: look it up, send only when it is there.
  auto send_start_ad = [&] {
    if (vx::game_object* ad = world.find_with_tag(tags::ads_obj))
      world.send_message(*ad, msg::start_ad, {}, vx::send_mode::dont_require_receiver);
  };

  send_start_ad();
  EXPECT_TRUE(log.entries().empty());

  // An ad object that does not take the message is just as quiet, since the send is optional.
  world.create_object("ads").set_tag(tags::ads_obj);
  send_start_ad();
  world.step(frame);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
