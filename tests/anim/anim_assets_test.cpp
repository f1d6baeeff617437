// Controller and clip files: what a valid file turns into, that every bad entry fails the load naming
// the file and the entry, and that prefabs reach both kinds by reference.
#include "engine/anim/anim_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/animation.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefab.h"

namespace {

using anim_test::anim_world;
using anim_test::frame;
using controller_files = anim_world;
using clip_files = anim_world;

// Transitions are checked by their index in file order: 0 is idle to scope, 1 is any_state to idle
// and 2 is scope to idle.
TEST_F(controller_files, turn_into_parameters_states_and_transitions) {
  auto c = load_controller(R"({
    "parameters": [{"name": "aim", "type": "bool", "default": true}, {"name": "mover_speed", "type": "float", "default": 0.1},
                   {"name": "rand_idle", "type": "int", "default": 2}, {"name": "hit", "type": "trigger"}],
    "default_state": "scope",
    "states": [{"name": "idle", "length": 2, "loop": true, "speed_parameter": "mover_speed", "clip": "idle_01"},
               {"name": "scope", "tag": "aiming", "length": 0.5, "speed": 1.5}],
    "transitions": [{"from": "idle", "to": "scope", "conditions": [{"parameter": "aim"}], "duration": 0.25},
                    {"from": "any_state", "to": "idle", "conditions": [{"parameter": "hit"}]},
                    {"from": "scope", "to": "idle", "exit_time": 0.9}]})");
  ASSERT_EQ(c->parameters.size(), 4u);
  // A bool default is stored in the integer member, true as 1, while a float default is stored in
  // the real member.
  EXPECT_EQ(c->parameters[c->find_parameter("aim")].initial.integer, 1);
  EXPECT_FLOAT_EQ(c->parameters[c->find_parameter("mover_speed")].initial.real, 0.1f);
  EXPECT_EQ(c->parameters[c->find_parameter("rand_idle")].initial.integer, 2);
  // A failed lookup returns -1, so the result must be checked before it is used as an index,
  // unlike the lookups above, whose names are known to exist.
  EXPECT_EQ(c->find_parameter("missing"), -1);
  EXPECT_EQ(c->default_state, c->find_state("scope"));
  // The any_state transition is gathered in a list of its own, while scope's list holds only the
  // transition that leaves scope.
  EXPECT_EQ(c->any_state_transitions, std::vector<int>{1});
  EXPECT_EQ(c->states[c->find_state("scope")].transitions, std::vector<int>{2});
  const vx::animator_transition& exit = c->transitions[2];
  EXPECT_TRUE(exit.has_exit_time) << "an exit time alone means the transition waits for it";
  EXPECT_FLOAT_EQ(exit.exit_time, 0.9f);
  // The file leaves this key out, so the check fixes the default: an any_state transition does not
  // re-enter its own target.
  EXPECT_FALSE(c->transitions[1].can_transition_to_self);
  // A state's "clip" key names its clip. The scope state has no such key, and its clip is found
  // under the state's own name. Length and looping come from the state entry.
  ASSERT_NE(c->find_clip("idle_01"), nullptr);
  EXPECT_EQ(c->find_clip("idle_01")->wrap, vx::wrap_mode::loop);
  EXPECT_FLOAT_EQ(c->find_clip("scope")->length, 0.5f);
}

TEST_F(controller_files, name_the_file_and_the_bad_entry) {
  // The text stops inside the open transitions array; each case adds its entries and the loop
  // closes the array and the object.
  const std::string head = R"({"parameters": [{"name": "speed", "type": "float"}, {"name": "ammo", "type": "int"}],
    "states": [{"name": "idle"}, {"name": "walk"}], "transitions": [)";
  struct bad_case {
    std::string body;  // the transitions, or a whole file when it starts with '!'
    std::vector<std::string> fragments;
  };
  // The transition rows mostly carry an exit time, so that a missing one is not a second fault.
  // The misspelt "exit_tiem" row has neither exit time nor conditions, and must still be reported
  // as an unknown key. The 1e400 row is valid JSON syntax, but its value is beyond the range of a
  // double.
  const std::vector<bad_case> cases = {
      {R"({"from": "idle", "to": "wlak", "exit_time": 1})",
       {"transitions[0] (idle -> wlak)", "unknown state \"wlak\""}},
      {R"({"from": "idle", "to": "walk", "exit_time": 1}, {"from": "walk", "to": "idle", "conditions": [{"parameter": "sped", "mode": "less", "threshold": 1}]})",
       {"transitions[1] (walk -> idle) conditions[0]", "unknown parameter \"sped\""}},
      {R"({"from": "idel", "to": "walk", "exit_time": 1})",
       {"transitions[0] (idel -> walk)", "unknown state \"idel\""}},
      {R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "speed", "mode": "equals", "threshold": 1}]})",
       {"transitions[0]", "\"equals\" does not fit", "greater, less"}},
      {R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "ammo", "mode": "greater"}]})",
       {"transitions[0]", "needs a \"threshold\""}},
      {R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "ammo", "mode": "equals", "threshold": 1.5}]})",
       {"transitions[0]", "\"threshold\": expected a whole number"}},
      {R"({"from": "idle", "to": "walk"})", {"transitions[0] (idle -> walk)", "needs an exit time"}},
      {R"({"from": "idle", "to": "walk", "exit_tiem": 0.9})", {"transitions[0]", "unknown key \"exit_tiem\""}},
      {R"({"from": "idle", "to": "walk", "exit_time": 1, "can_transition_to_self": true})",
       {"transitions[0]", "any_state transitions only"}},
      {R"({"from": "idle", "to": "walk", "exit_time": 1, "duration": -0.1})",
       {"transitions[0]", "may not be negative"}},
      {R"(!{"states": [{"name": "idle"}], "default_state": "run"})", {"unknown state \"run\""}},
      {R"(!{"states": [{"name": "idle"}, {"name": "idle"}]})", {"states[1] (idle)", "a second state"}},
      {R"(!{"states": [{"name": "idle", "length": 0}]})", {"states[0] (idle)", "above 0"}},
      {R"(!{"parameters": [{"name": "x", "type": "double"}], "states": [{"name": "idle"}]})",
       {"parameters[0] (x)", "unknown parameter type"}},
      {R"(!{"states": []})", {"at least one state"}},
      {R"(!{"states": [{"name": "idle"}], )", {"malformed JSON"}},
      {R"(!{"states": [{"name": "idle", "length": 1e400}]})", {"number overflow"}},
      {R"(!{"states": [{"name": "idle"}], "states": []})", {"\"states\" appears twice"}},
  };
  int n = 0;
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new key for each case keeps its text and its load apart from those of earlier cases.
    const std::string key = "bad_" + std::to_string(++n);
    // With a leading '!' the rest of the body is the whole file; otherwise the body goes between
    // head and the closing brackets.
    db.add_text("controllers/" + key + ".json", c.body[0] == '!' ? c.body.substr(1) : head + c.body + "]}");
    try {
      db.get<vx::animator_controller>(key);
      // Reached only if the load did not throw. The failure is recorded without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const vx::content_error& e) {
      EXPECT_EQ(e.file(), "controllers/" + key + ".json");
      // Fragments are matched as substrings, so the wording around them may change, but the
      // position, the names and the reason must stay in the message.
      for (const std::string& fragment : c.fragments)
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

TEST_F(clip_files, give_a_name_length_and_wrap_mode) {
  // With no "name" the clip takes the last part of its key, Shoot out of weapons/Shoot, and with
  // no "wrap" it plays once.
  db.add_text("anim/weapons/Shoot.json", R"({"length": 0.6})");
  db.add_text("anim/weapons/idle.json", R"({"name": "Idle", "length": 2, "wrap": "ping_pong"})");
  db.add_text("anim/weapons/bad.json", R"({"length": 1, "wrap": "bounce"})");
  auto shoot = db.get<vx::animation_clip>("weapons/Shoot");
  EXPECT_EQ(shoot->name, "Shoot");
  EXPECT_FLOAT_EQ(shoot->length, 0.6f);
  EXPECT_EQ(shoot->wrap, vx::wrap_mode::once);
  EXPECT_EQ(db.get<vx::animation_clip>("weapons/idle")->wrap, vx::wrap_mode::ping_pong);
  try {
    db.get<vx::animation_clip>("weapons/bad");
    ADD_FAILURE() << "loaded";
  } catch (const vx::content_error& e) {
    // The error carries the full path with folder and extension, although the load was asked for
    // by the shorter key.
    EXPECT_EQ(e.file(), "anim/weapons/bad.json");
    EXPECT_NE(std::string(e.what()).find("unknown wrap mode \"bounce\""), std::string::npos) << e.what();
  }
}

TEST_F(clip_files, and_controllers_are_reached_from_prefabs_by_reference) {
  db.add_text("anim/rifle/Shoot.json", R"({"length": 0.5})");
  db.add_text("controllers/rifle.json", R"({"parameters": [{"name": "aim", "type": "bool"}],
    "states": [{"name": "idle"}, {"name": "scope"}],
    "transitions": [{"from": "idle", "to": "scope", "conditions": [{"parameter": "aim"}]}]})");
  // The part before the colon picks the kind of asset and the rest is its key, so controller:rifle
  // leads to controllers/rifle.json and anim:rifle/Shoot to anim/rifle/Shoot.json.
  db.add_text("prefabs/rifle.json", R"({"name": "rifle", "components": [
    {"type": "animator", "controller": "controller:rifle", "speed": 2},
    {"type": "animation", "clips": ["anim:rifle/Shoot"], "clip": "anim:rifle/Shoot", "animate_when_off_screen": false}]})");
  vx::game_object& rifle = vx::instantiate(world, *db.get<vx::prefab>("rifle"));
  auto* a = rifle.get_component<vx::animator>();
  auto* anim = rifle.get_component<vx::animation>();
  ASSERT_TRUE(a && anim);
  EXPECT_FLOAT_EQ(a->speed, 2);
  a->set_bool("aim", true);
  // The transition has no duration, so a single step is enough to make scope the current state.
  world.step(frame);
  EXPECT_TRUE(a->current_state().is_name("scope"));
  // Nothing here calls play: the default clip started by itself, and one frame of 1/64 s is well
  // short of its 0.5 s length.
  EXPECT_TRUE(anim->is_playing("Shoot"));
  EXPECT_FALSE(anim->animate_when_off_screen);
}

}  // namespace
