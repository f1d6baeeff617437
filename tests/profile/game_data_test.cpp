// game_data and the singleton lookup: duplicates, hand-placed instances, survival across scene loads,
// the setter and the selected weapon stored in the profile.
#include "game/profile/game_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/light.h"
#include "game/profile/vocabulary.h"
#include "profile_fixture.h"

namespace {

using game::game_data;
using profile_test::frame;
using profile_test::fresh_world;
using game_data_lookup = fresh_world;
using game_data_profile = fresh_world;

// Exercises the game_data singleton lookup and its setter on real scene objects, and the weapon
// number kept in player_prefs. Most cases place objects in a world, call game_data::Instance() and
// compare the result's identity, name and persistence with what the scene held before. Duplicates
// are reported through the log, so a log_capture must exist before the lookup whose errors are
// counted. The captured line is compared whole with this text, so the two must match to the
// letter.
const std::string duplicate_error = "You have more than one game_data in the scene. You only need 1, it's a singleton!";

// Asks for the singleton from its start, the way a scene component does.
class asks_for_game_data : public vx::behaviour {
  VX_COMPONENT(asks_for_game_data)

 public:
  // Null until start has run, so the ASSERT_NE in the test also catches a start that never came.
  game_data* answer = nullptr;
  void start() override { answer = &game_data::Instance(); }
};
void asks_for_game_data::describe(vx::type_builder<asks_for_game_data>&) {}
VX_REGISTER_COMPONENT(asks_for_game_data)

std::vector<std::string> error_lines(const vx::log_capture& log) {
  // Keeps error texts in log order and drops other levels, so a comparison with a one-element
  // vector means exactly one error.
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.level == vx::log_level::error) out.push_back(e.text);
  return out;
}

TEST(game_data_duplicates, are_logged_destroyed_and_replaced_by_a_fresh_persistent_one) {
  for (bool from_a_frame : {false, true}) {
    SCOPED_TRACE(from_a_frame ? "looked up from a component's start" : "looked up between frames");
    // This is a plain TEST without the fixture, so each pass installs its own empty profile before
    // it builds its world.
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::runtime world;
    vx::log_capture log;
    vx::game_object& first = world.create_object("first");
    // Every value set on the two duplicates differs from 1. The checks for 1 below therefore prove
    // that the result is a new component and not either duplicate: zoom would be 3 from the first,
    // damage and clip size 2 from the second.
    first.add_component<game_data>().zoom = 3;
    vx::game_object& second = world.create_object("second");
    second.add_component<game_data>().ist_damage = 2;
    second.get_component<game_data>()->ist_clip_size = 2;
    // The refs turn false once their objects are destroyed, which the plain references could not
    // show.
    vx::ref<vx::game_object> first_ref = first, second_ref = second;

    game_data* found = nullptr;
    if (from_a_frame) {
      auto& asker = world.create_object("asker").add_component<asks_for_game_data>();
      world.step(frame);
      found = asker.answer;
    } else {
      found = &game_data::Instance();
      // Both passes reach the checks after exactly one step, whichever side of it the lookup was
      // on.
      world.step(frame);
    }

    EXPECT_EQ(error_lines(log), std::vector<std::string>{duplicate_error});
    EXPECT_FALSE(first_ref);
    EXPECT_FALSE(second_ref);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ist_clip_size, 1);
    EXPECT_EQ(found->ist_damage, 1);
    EXPECT_EQ(found->zoom, 1);
    EXPECT_EQ(found->object().name(), "game_data");
    EXPECT_TRUE(found->object().persistent());
    EXPECT_EQ(&game_data::Instance(), found);
    EXPECT_EQ(world.find_objects_of_type<game_data>().size(), 1u);
    EXPECT_EQ(error_lines(log).size(), 1u) << "a second lookup must not find duplicates again";
  }
}

TEST_F(game_data_lookup, a_hand_placed_game_data_is_renamed_kept_and_not_persistent) {
  vx::game_object& placed = world.create_object("front end data");
  game_data& by_hand = placed.add_component<game_data>();
  by_hand.zoom = 2;
  // Taken before the lookup, so an equal count afterwards shows that the placed object was adopted
  // and no second one created.
  size_t objects = world.object_count();

  game_data& found = game_data::Instance();

  EXPECT_EQ(&found, &by_hand);
  EXPECT_EQ(placed.name(), "game_data");
  EXPECT_FALSE(placed.persistent());
  EXPECT_EQ(world.object_count(), objects);

  // placed and by_hand refer to destroyed objects from here on. The zoom of 2 set above tells the
  // old component from the fresh one, which starts at 1.
  world.unload_scene_objects();
  game_data& after_load = game_data::Instance();
  EXPECT_EQ(after_load.zoom, 1) << "the hand-placed one went with its scene; a fresh one takes over";
  EXPECT_TRUE(after_load.object().persistent());
}

TEST_F(game_data_lookup, a_game_data_made_by_the_lookup_carries_its_values_into_the_next_scene) {
  game_data& chosen = game_data::Instance();
  chosen.ist_clip_size = 3;
  chosen.ist_damage = 2;
  chosen.zoom = 3;
  // An ordinary object as a control: its absence at the end shows that the unload really removed
  // things, so the survival of chosen means something.
  world.create_object("menu panel");

  world.unload_scene_objects();
  world.step(frame);

  game_data& in_mission = game_data::Instance();
  EXPECT_EQ(&in_mission, &chosen);
  EXPECT_EQ(in_mission.ist_clip_size, 3);
  EXPECT_EQ(in_mission.ist_damage, 2);
  EXPECT_EQ(in_mission.zoom, 3);
  EXPECT_EQ(world.find("menu panel"), nullptr);
}

TEST_F(game_data_lookup, the_setter_stores_only_a_game_data) {
  vx::log_capture log;
  vx::ref<game_data> made = game_data::Instance();
  // A second game_data now exists, but the stored instance answers without a new search, so no
  // duplicate error appears until the store is cleared.
  vx::ref<game_data> placed = world.create_object("placed").add_component<game_data>();

  game_data::set_Instance(placed.get());
  EXPECT_EQ(&game_data::Instance(), placed.get());
  EXPECT_TRUE(error_lines(log).empty());

  // Anything else clears the stored instance, so the next get looks again and meets both.
  game_data::set_Instance(&world.create_object("lamp").add_component<vx::light>());
  // Called for its effects only: the search finds made and placed, logs one error and destroys
  // both.
  game_data::Instance();
  EXPECT_EQ(error_lines(log), std::vector<std::string>{duplicate_error});
  EXPECT_FALSE(made);
  EXPECT_FALSE(placed);
}

TEST_F(game_data_profile, the_selected_weapon_lives_in_the_profile) {
  vx::player_prefs& prefs = vx::player_prefs::current();
  game_data& data = game_data::Instance();
  ASSERT_FALSE(prefs.has_key(game::keys::weapon_sel_1));

  // The first read also writes the default: the key is missing before this call and holds 1 after
  // it.
  EXPECT_EQ(data.ist_weapon_no(), 1);
  EXPECT_TRUE(prefs.has_key(game::keys::weapon_sel_1));
  EXPECT_EQ(prefs.get_int("weapon_sel_1"), 1);

  data.set_ist_weapon_no(4);
  EXPECT_EQ(prefs.get_int("weapon_sel_1"), 4);
  prefs.set_int("weapon_sel_1", 6);  // another screen wrote it: nothing is cached in memory
  EXPECT_EQ(data.ist_weapon_no(), 6);
}

}  // namespace
