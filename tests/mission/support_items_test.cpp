// The support items in a mission: the item counts from the profile to the HUD, the medic kit, the air
// strike and its jet, the barrels and the blast they leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/air_strike_movement.h"
#include "game/mission/explosionForce.h"
#include "game/mission/on_barrel_explode.h"
#include "game/mission/store_item_controller.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"
#include "tests/support/message_recorder.h"

namespace mission_test {

namespace msg = game::msg;
namespace tags = game::tags;
namespace keys = game::keys;

/// Stands for a soldier, a hostile object or the player: records what the items send them.
class target_recorder : public test_support::message_recorder {
  VX_COMPONENT(target_recorder)
};
// The kind given with a message says what argument it carries, and the recorded line shows it, as
// in "damage_is(50)".
void target_recorder::describe(vx::type_builder<target_recorder>& t) {
  listen(t, {{msg::die_with_air_strike},
             {msg::die_with_barrel_explosion},
             {msg::damage_is, vx::arg_kind::real},
             {msg::start_shooting},
             {msg::use_medic_kit},
             {msg::Damage, vx::arg_kind::real}});
}
VX_REGISTER_COMPONENT(target_recorder)

/// Stands for the voice player and the music player.
class cue_recorder : public test_support::message_recorder {
  VX_COMPONENT(cue_recorder)
};
void cue_recorder::describe(vx::type_builder<cue_recorder>& t) {
  listen(t, {{msg::play_request_air_support}, {msg::barrel_shot_sound}, {msg::change_music, vx::arg_kind::integer}});
}
VX_REGISTER_COMPONENT(cue_recorder)

namespace {

vx::player_prefs& prefs() { return vx::player_prefs::current(); }

// The tests write the item counts to the profile first, then place targets and cue players, then
// call add_items, whose step starts the controller. Counts written after that reach the HUD once
// the controller recalculates them.
class items_world : public mission_world {
 protected:
  target_recorder& add_target(vx::name tag, const std::string& name, vx::vec3 at = {}) {
    vx::game_object& o = world.create_object(name);
    o.set_tag(tag);
    o.transform().set_position(at);
    return o.add_component<target_recorder>();
  }
  cue_recorder& add_cues(vx::name tag) {
    vx::game_object& o = world.create_object(tag.str());
    o.set_tag(tag);
    return o.add_component<cue_recorder>();
  }
  /// The HUD and the item controller, started as the mission scene starts them.
  game::store_item_controller& add_items() {
    // The HUD is created before the controller, which hands it the counts at start; the jet prefab
    // is set before the step that runs that start.
    gui = &add_hud(false);
    vx::game_object& o = world.create_object("store_item_controller");
    o.set_tag(tags::store_item_controller);
    auto& items = o.add_component<game::store_item_controller>();
    items.jet = add_prefab("test/jet", R"({"name": "jet", "components": [{"type": "air_strike_movement"}]})");
    world.step(frame);
    return items;
  }
  // Only root objects are looked at, so a jet placed under a parent would not be counted.
  std::vector<vx::game_object*> jets() const {
    std::vector<vx::game_object*> out;
    for (vx::game_object* o : world.root_objects())
      if (o->get_component<game::air_strike_movement>()) out.push_back(o);
    return out;
  }
  // Adding 0.5 rounds to the nearest frame, so 1.4 s gives 84 frames even if the division comes
  // out just below 84.
  void step_seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / frame + 0.5f); ++i) world.step(frame);
  }

  game::InGameGUI* gui = nullptr;
};

// ---------------------------------------------------------------- counts and medic kit

TEST_F(items_world, a_fresh_profile_gets_one_strike_one_kit_no_shield_and_kept_counts_stay) {
  // Just the medic count is stored, so the strike and shield counts take their first values from
  // the controller.
  prefs().set_int(keys::medic_pack_count, 4);
  game::store_item_controller& items = add_items();
  EXPECT_EQ(prefs().get_int(keys::air_strike_count), 1);
  EXPECT_EQ(prefs().get_int(keys::medic_pack_count), 4) << "a stored count is not reset";
  // The key is checked as well because reading a count of 0 does not by itself show that anything
  // was stored.
  EXPECT_TRUE(prefs().has_key(keys::shield_count));
  EXPECT_EQ(prefs().get_int(keys::shield_count), 0);
  EXPECT_EQ(items.medic_pack_count, 4);
  EXPECT_EQ(gui->total_air_strikes, 1) << "the HUD is handed the counts at start";
  EXPECT_EQ(gui->total_medic_packs, 4);

  // The profile changes without the controller's knowledge here; calculate_variable_values reads
  // it again and passes the new count to the HUD.
  prefs().set_int(keys::air_strike_count, 7);
  items.calculate_variable_values();
  EXPECT_EQ(gui->total_air_strikes, 7) << "a purchase made during the mission reaches the HUD";
}

TEST_F(items_world, the_last_medic_kit_heals_the_player_and_leaves_zero_stored_and_shown) {
  prefs().set_int(keys::medic_pack_count, 1);
  target_recorder& player = add_target(tags::Player, "player");
  game::store_item_controller& items = add_items();
  items.use_medic_kit();
  EXPECT_EQ(player.count(msg::use_medic_kit), 1);
  EXPECT_EQ(prefs().get_int(keys::medic_pack_count), 0);
  EXPECT_EQ(gui->total_medic_packs, 0);
  // The second use starts from zero and must neither send another message nor take the stored
  // count below zero.
  items.use_medic_kit();
  EXPECT_EQ(player.count(msg::use_medic_kit), 1) << "no kit left, nothing happens";
  EXPECT_EQ(prefs().get_int(keys::medic_pack_count), 0);
}

// Each pass builds its own player, HUD and controller and stores two kits. The player is then
// switched off or destroyed, and the use must leave both the stored count and the controller's own
// count at 2.
TEST_F(items_world, a_medic_kit_is_not_spent_on_a_player_who_is_gone) {
  struct scene_case {
    const char* name;
    bool player_present;
  };
  for (const scene_case c : {scene_case{"switched off", true}, scene_case{"removed", false}}) {
    SCOPED_TRACE(c.name);
    prefs().set_int(keys::medic_pack_count, 2);
    target_recorder& player = add_target(tags::Player, "player");
    game::store_item_controller& items = add_items();
    if (c.player_present)
      player.object().set_active(false);
    else
      world.destroy_immediate(player.object());
    items.use_medic_kit();
    EXPECT_EQ(prefs().get_int(keys::medic_pack_count), 2);
    EXPECT_EQ(items.medic_pack_count, 2);
    // The pass clears its objects away so that the next search by tag finds the new ones. The
    // player is destroyed here only if it still exists, since in the "removed" case its reference
    // is already dead.
    world.destroy_immediate(items.object());
    world.destroy_immediate(gui->object());
    if (c.player_present) world.destroy_immediate(player.object());
  }
}

// ---------------------------------------------------------------- air strike

TEST_F(items_world, with_no_air_strike_left_no_jet_comes_and_nothing_is_spent) {
  // The zero has to be stored explicitly, because a profile without this key is given one strike
  // at start.
  prefs().set_int(keys::air_strike_count, 0);
  add_target(tags::Player, "player");
  game::store_item_controller& items = add_items();
  items.bombard_enemies();
  world.step(frame);
  EXPECT_TRUE(jets().empty());
  EXPECT_EQ(prefs().get_int(keys::air_strike_count), 0);
}

// The jet starts 50 units from the player, waits 1.5 s, crosses over the player to a point 150
// units beyond at 120 units a second, and is removed 8 s after its creation.
TEST_F(items_world, a_strike_sends_the_jet_past_the_player_and_is_spent) {
  prefs().set_int(keys::air_strike_count, 2);
  add_target(tags::Player, "player", {5, 20, 3});
  cue_recorder& voice = add_cues(tags::interactive_sound);
  game::store_item_controller& items = add_items();
  // No step lies between this reading and the strike, so it is the time from which the jet's 8 s
  // are counted.
  const float created = world.time();
  items.bombard_enemies();
  EXPECT_EQ(prefs().get_int(keys::air_strike_count), 1);
  EXPECT_EQ(gui->total_air_strikes, 1);
  world.step(frame);
  ASSERT_EQ(jets().size(), 1u);
  auto* jet = jets()[0]->get_component<game::air_strike_movement>();
  EXPECT_EQ(voice.count(msg::play_request_air_support), 1);
  const vx::vec3 p{5, 20, 3};
  EXPECT_NEAR(vx::distance(jet->start_pos, p), 50, 1e-3f);
  EXPECT_NEAR(vx::distance(jet->final_pos, p), 150, 1e-3f);
  // A dot product of -1 means that the two points lie in opposite directions from the player, so
  // the straight path between them runs through the player's position.
  EXPECT_NEAR(vx::dot(vx::normalize(jet->start_pos - p), vx::normalize(jet->final_pos - p)), -1, 1e-4f)
      << "the jet passes over the player";
  EXPECT_NEAR(vx::distance(jet->transform().position(), jet->start_pos), 0, 1e-3f);

  // One frame has already passed, so this brings the wait to 85 frames, about 1.42 s. The next 0.2
  // s add 12 frames and reach about 1.62 s, past the 1.5 s mark.
  step_seconds(1.4f);
  EXPECT_FALSE(jet->can_move) << "the jet waits 1.5 s";
  step_seconds(0.2f);
  ASSERT_TRUE(jet->can_move);
  const vx::vec3 before = jet->transform().position();
  world.step(frame);
  // At 120 units a second one frame moves the jet 2 units.
  EXPECT_NEAR(vx::distance(jet->transform().position(), before), 120 * frame, 1e-3f);
  while (world.time() - created < 8 - 1.5f * frame) world.step(frame);
  // The loop stops at the first frame past 7.975 s, which is frame 479 at about 7.98 s, so the jet
  // must still be there. Two more frames make about 8.02 s, when it must be gone.
  EXPECT_EQ(jets().size(), 1u);
  step_seconds(2 * frame);
  EXPECT_TRUE(jets().empty()) << "the jet is gone 8 s after its creation";
}

// The strike is paid for and a jet appears, but without a player it gets no path. The soldier is
// there to show that such a jet sends no kill during its whole life.
TEST_F(items_world, without_a_player_the_strike_is_spent_on_a_jet_that_neither_flies_nor_kills) {
  prefs().set_int(keys::air_strike_count, 1);
  target_recorder& soldier = add_target(tags::enemy_soldier, "soldier");
  game::store_item_controller& items = add_items();
  const float created = world.time();
  items.bombard_enemies();
  EXPECT_EQ(prefs().get_int(keys::air_strike_count), 0);
  world.step(frame);
  ASSERT_EQ(jets().size(), 1u);
  EXPECT_TRUE(logs.contains("Player not found", vx::log_level::info));
  const vx::vec3 placed = jets()[0]->transform().position();
  while (world.time() - created < 8 - 1.5f * frame) world.step(frame);
  EXPECT_FALSE(soldier.received(msg::die_with_air_strike));
  EXPECT_EQ(jets()[0]->transform().position(), placed) << "the jet does not fly";
  step_seconds(2 * frame);
  EXPECT_TRUE(jets().empty());
}

// Three soldiers are present when the run begins, with a hostile to follow them and a fourth
// soldier added midway. The test times the deaths and checks that a pause stops the run's clock.
TEST_F(items_world, soldiers_of_the_moment_die_a_tenth_apart_then_the_hostiles_and_a_pause_holds_the_run) {
  prefs().set_int(keys::air_strike_count, 1);
  add_target(tags::Player, "player");
  std::vector<target_recorder*> soldiers;
  for (int i = 0; i < 3; ++i)
    soldiers.push_back(&add_target(tags::enemy_soldier, "soldier_" + std::to_string(i), {10.0f * i, 0, 40}));
  target_recorder& hostile = add_target(tags::Enemy, "heli");
  game::store_item_controller& items = add_items();
  items.bombard_enemies();
  // The time of the first death is not fixed here; the loop waits for it for up to 600 frames, or
  // 10 s.
  for (int i = 0; i < 600 && !soldiers[0]->received(msg::die_with_air_strike); ++i) world.step(frame);
  ASSERT_TRUE(soldiers[0]->received(msg::die_with_air_strike));
  EXPECT_FALSE(soldiers[1]->received(msg::die_with_air_strike));
  // This soldier carries the right tag but arrives after the first death. It must be spared, which
  // shows that the targets are gathered once and not searched for again at each kill.
  target_recorder& late = add_target(tags::enemy_soldier, "spawned during the run");
  const float first = world.time();

  world.set_time_scale(0);
  // These 60 frames pass with no game time. The spacing checks below depend on that too, as the
  // first death was timed before the pause and the second comes after it.
  for (int i = 0; i < 60; ++i) world.step(frame);
  EXPECT_FALSE(soldiers[1]->received(msg::die_with_air_strike)) << "paused, the run holds";
  world.set_time_scale(1);

  std::vector<float> died{first};
  for (int i = 0; i < 120; ++i) {
    world.step(frame);
    // died.size() is the number of the next soldier to be timed. Soldier 2 is recorded only after
    // soldier 1, and two deaths in one frame would get the same time and fail the spacing check.
    for (size_t k = died.size(); k < soldiers.size(); ++k)
      if (soldiers[k]->received(msg::die_with_air_strike) && died.size() == k) died.push_back(world.time());
    if (hostile.received(msg::die_with_air_strike)) break;
  }
  ASSERT_EQ(died.size(), 3u);
  // A wait can end only on a frame, so a tenth of a second, or 6 frames, may come out one frame
  // long; the tolerance allows for that.
  EXPECT_NEAR(died[1] - died[0], 0.1f, frame + 1e-4f);
  EXPECT_NEAR(died[2] - died[1], 0.1f, frame + 1e-4f);
  ASSERT_TRUE(hostile.received(msg::die_with_air_strike));
  EXPECT_NEAR(world.time() - died[2], 0.1f, frame + 1e-4f) << "the hostiles die after the last soldier's wait";
  for (target_recorder* s : soldiers) EXPECT_EQ(s->count(msg::die_with_air_strike), 1);
  EXPECT_FALSE(late.received(msg::die_with_air_strike)) << "a soldier spawned during the run is left alone";
}

// ---------------------------------------------------------------- barrels

class barrel_world : public items_world {
 protected:
  game::on_barrel_explode& add_barrel(vx::vec3 at = {}) {
    vx::game_object& o = world.create_object("barrel");
    o.set_tag(tags::barrel);
    o.transform().set_position(at);
    auto& barrel = o.add_component<game::on_barrel_explode>();
    // The blast prefab is an empty object with a name, so whatever reaches the soldiers comes from
    // the barrel and not from the effect.
    barrel.explosion = add_prefab("test/blast", R"({"name": "blast"})");
    return barrel;
  }
};

// Below 6 units the blast kills, at 6 and 10 it deals 50 damage, and from 15 on it just alerts.
// The pair 5.99 and 6 pins the edge of the deadly zone.
TEST_F(barrel_world, the_blast_kills_near_wounds_further_and_alerts_everyone) {
  struct distance_case {
    float distance;
    std::vector<std::string> heard;
  };
  const std::vector<distance_case> cases = {
      {5, {"die_with_barrel_explosion", "start_shooting"}},
      {5.99f, {"die_with_barrel_explosion", "start_shooting"}},
      {6, {"damage_is(50)", "start_shooting"}},
      {10, {"damage_is(50)", "start_shooting"}},
      {15, {"start_shooting"}},
      {20, {"start_shooting"}},
  };
  const vx::vec3 at{3, 0, 40};
  game::on_barrel_explode& barrel = add_barrel(at);
  std::vector<target_recorder*> soldiers;
  for (size_t i = 0; i < cases.size(); ++i) {
    const float angle = 0.9f * static_cast<float>(i);
    // Each soldier stands at another angle but exactly at its distance on the ground, so the
    // result must depend on the distance and not on an axis. The barrel is away from the origin
    // for the same reason.
    const vx::vec3 offset{std::cos(angle) * cases[i].distance, 0, std::sin(angle) * cases[i].distance};
    soldiers.push_back(&add_target(tags::enemy_soldier, "soldier", at + offset));
  }
  world.step(frame);
  barrel.explode_barrel();
  for (target_recorder* s : soldiers) EXPECT_TRUE(s->log.empty()) << "the soldiers hear of it a frame later";
  world.step(frame);
  // The whole list is compared in order: the kill or the damage comes before start_shooting, and
  // no soldier gets both a kill and damage.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(soldiers[i]->lines(), cases[i].heard) << "a soldier " << cases[i].distance << " units away";
}

TEST_F(barrel_world, the_barrel_goes_only_after_its_blast_has_reached_the_soldiers_and_goes_off_once) {
  cue_recorder& voice = add_cues(tags::interactive_sound);
  cue_recorder& music = add_cues(tags::ingame_music);
  target_recorder& soldier = add_target(tags::enemy_soldier, "soldier", {2, 0, 0});
  game::on_barrel_explode& barrel = add_barrel();
  // The ref turns false when the object is destroyed, so the barrel's removal can be checked after
  // the plain reference has become invalid.
  vx::ref<vx::game_object> drum = &barrel.object();
  world.step(frame);
  barrel.explode_barrel();
  // The second call comes in the same frame, while the barrel still exists, and must add no sound,
  // blast or effect.
  barrel.explode_barrel();
  // The voice and music are told at once, before any step, while the soldiers hear of the blast in
  // a later frame.
  EXPECT_EQ(voice.lines(), std::vector<std::string>{"barrel_shot_sound"});
  EXPECT_EQ(music.lines(), std::vector<std::string>{"change_music(2)"});
  for (int i = 0; i < 3; ++i) world.step(frame);
  EXPECT_EQ(soldier.count(msg::die_with_barrel_explosion), 1) << "one blast, however often it is set off";
  EXPECT_FALSE(drum) << "the barrel is removed once its blast has gone out";
  int effects = 0;
  // The comparison adds 1 for each root object named "blast", so effects is the number of
  // explosion copies in the scene.
  for (vx::game_object* o : world.root_objects()) effects += o->name() == "blast";
  EXPECT_EQ(effects, 1);
}

TEST_F(barrel_world, without_voice_or_music_player_the_barrel_still_blows_up_quietly) {
  // The soldier is about 1.4 units away, well within the deadly range, so the missing sound
  // players are what this test is about.
  target_recorder& soldier = add_target(tags::enemy_soldier, "soldier", {1, 0, 1});
  game::on_barrel_explode& barrel = add_barrel();
  world.step(frame);
  barrel.explode_barrel();
  world.step(frame);
  EXPECT_EQ(soldier.count(msg::die_with_barrel_explosion), 1);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

// ---------------------------------------------------------------- blast effect

class blast_world : public items_world {
 protected:
  // The audio system takes ownership of the backend; device is a plain pointer kept for reading
  // the calls and stays valid while that backend is installed.
  blast_world() {
    auto backend = std::make_unique<vx::recording_backend>();
    device = backend.get();
    world.service<vx::audio_system>().set_backend(std::move(backend));
  }
  game::explosionForce& add_blast(std::vector<std::shared_ptr<vx::audio_clip>> sounds, vx::vec3 at = {}) {
    vx::game_object& o = world.create_object("blast");
    o.transform().set_position(at);
    auto& source = o.add_component<vx::audio_source>();
    // With play_on_awake off, the starts that the device records come from the blast and not from
    // the source itself.
    source.play_on_awake = false;
    auto& blast = o.add_component<game::explosionForce>();
    for (const auto& s : sounds) blast.explodeSounds.emplace_back(s);
    return blast;
  }
  // The clips come in the order they were started, so back() is the latest sound and the size
  // counts them all.
  std::vector<const vx::audio_clip*> started() const {
    std::vector<const vx::audio_clip*> out;
    for (const vx::audio_call& call : device->calls())
      if (call.kind == vx::audio_call_kind::start) out.push_back(call.clip);
    return out;
  }

  std::shared_ptr<vx::audio_clip> low = vx::audio_clip::make_tone(0.5f, 200);
  std::shared_ptr<vx::audio_clip> high = vx::audio_clip::make_tone(0.5f, 900);
  vx::recording_backend* device = nullptr;
};

// The draw leaves out the first entry and then puts the played sound there. With two sounds one
// candidate remains, so high plays whatever the seed, and the seed can change just the pitch,
// which stays between 0.8 and 1.
TEST_F(blast_world, with_two_sounds_the_second_always_plays_with_one_it_plays_with_none_silence) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    vx::seed_rng(seed);
    game::explosionForce& blast = add_blast({low, high});
    world.step(frame);
    world.step(frame);
    EXPECT_EQ(started().back(), high.get()) << "seed " << seed;
    EXPECT_GE(blast.myaudio->pitch, 0.8f);
    EXPECT_LE(blast.myaudio->pitch, 1.0f);
    EXPECT_EQ(blast.explodeSounds[0].get(), high.get()) << "the played sound is out of the next draw";
    world.destroy_immediate(blast.object());
  }
  // The device keeps its calls for the whole test, so the later checks count from here: one more
  // start for the single sound, none for the empty list.
  const size_t before = started().size();
  add_blast({low});
  world.step(frame);
  world.step(frame);
  ASSERT_EQ(started().size(), before + 1);
  EXPECT_EQ(started().back(), low.get());
  add_blast({});
  world.step(frame);
  world.step(frame);
  EXPECT_EQ(started().size(), before + 1);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

TEST_F(blast_world, bodies_in_range_are_thrown_and_told_of_the_damage_those_beyond_are_not) {
  // The recorder sits on a parent and the collider and body on its child, so the damage is heard
  // only if it travels up from the part that was hit. Gravity is off so that any speed must come
  // from the blast.
  auto body_at = [&](vx::vec3 at, const std::string& name) -> target_recorder& {
    target_recorder& holder = add_target(vx::name{}, name + " holder");
    vx::game_object& part = world.create_object(name, &holder.transform());
    part.transform().set_position(at);
    part.add_component<vx::box_collider>();
    part.add_component<vx::rigid_body>().use_gravity = false;
    return holder;
  };
  target_recorder& near = body_at({2, 0, 0}, "near");
  target_recorder& far = body_at({12, 0, 0}, "far");
  world.step(frame);
  game::explosionForce& blast = add_blast({});
  world.step(frame);
  world.step(frame);
  EXPECT_EQ(near.lines(), std::vector<std::string>{"Damage(150)"}) << "sent upwards from the collider";
  EXPECT_TRUE(far.log.empty());
  const vx::vec3 pushed = near.transform().find("near")->object().get_component<vx::rigid_body>()->velocity();
  EXPECT_GT(pushed.x, 0) << "away from the blast";
  EXPECT_GT(pushed.y, 0) << "and upwards";
  // With gravity off, the body 12 units away must keep a speed of exactly zero.
  EXPECT_EQ(far.transform().find("far")->object().get_component<vx::rigid_body>()->velocity().length(), 0);
  vx::ref<vx::game_object> effect = &blast.object();
  // The effect has already lived two frames when this wait begins, so its time is up by the end of
  // it.
  step_seconds(blast.waitTime);
  EXPECT_FALSE(effect) << "the effect removes itself after its wait";
}

}  // namespace
}  // namespace mission_test
