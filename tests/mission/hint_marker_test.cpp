// The tutorial's hint markers: one flies from the camera to every living soldier, spinning, and goes
// once it arrives or its soldier is no longer a target; without a camera or a marker nothing flies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/mission/hint_mover.h"
#include "game/mission/tut_manager.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

constexpr const char* marker_json = R"({"name": "marker", "components": [{"type": "hint_mover"}]})";

// A camera 2 m up at the origin and the hint manager, found by tag as the tutorial finds it.
class hint_markers : public mission_world {
 protected:
  // Either part can be left out to see how the manager copes. The manager gets one frame before
  // custom_start, which is sent by hand because this scene has no game_starter.
  void build(bool with_camera, bool with_marker) {
    begin_scene();
    if (with_camera) {
      vx::game_object& eye = world.create_object("eye");
      eye.set_tag(game::tags::MainCamera);
      eye.transform().set_position(camera_at);
      eye.add_component<vx::camera>();
    }
    vx::game_object& o = world.create_object("tut_manager");
    o.set_tag(game::tags::tut_manager);
    manager = &o.add_component<game::tut_manager>();
    if (with_marker) manager->enemy_hint_obj = add_prefab("hint_marker", marker_json);
    end_scene();
    world.step(frame);
    world.send_message(o, game::msg::custom_start);
  }
  vx::game_object& add_soldier(vx::vec3 at) {
    // Names count up in order of creation, so soldier_1 is always the second one added in a test.
    vx::game_object& s = world.create_object("soldier_" + std::to_string(soldiers++));
    s.set_tag(game::tags::enemy_soldier);
    s.transform().set_position(at);
    return s;
  }
  // Looks at root objects only, so a marker counts just while it has no parent. The pointers are
  // good until a frame removes a marker; call this again after stepping.
  std::vector<game::hint_mover*> markers() {
    std::vector<game::hint_mover*> out;
    for (vx::game_object* root : world.root_objects())
      if (auto* m = root->get_component<game::hint_mover>()) out.push_back(m);
    return out;
  }
  void send_hints() { world.send_message(manager->object(), game::msg::send_hint_effect); }

  const vx::vec3 camera_at{0, 2, 0};
  game::tut_manager* manager = nullptr;
  int soldiers = 0;
};

TEST_F(hint_markers, one_leaves_the_camera_for_every_living_soldier) {
  build(true, true);
  vx::game_object& a = add_soldier({0, 0, 30});
  vx::game_object& b = add_soldier({20, 0, 10});
  // Added like the others and then retagged, so the tag is all that sets it apart from a living
  // soldier.
  add_soldier({-5, 0, 5}).set_tag(game::tags::dead_soldier);
  send_hints();
  const std::vector<game::hint_mover*> made = markers();
  ASSERT_EQ(made.size(), 2u) << "the dead soldier gets none";
  EXPECT_EQ(made[0]->enemy_player.get(), &a);
  EXPECT_EQ(made[1]->enemy_player.get(), &b);
  // No frame has run since the hints were sent, so the markers have not yet moved from their
  // starting point.
  for (game::hint_mover* m : made) EXPECT_EQ(m->transform().position(), camera_at);
}

TEST_F(hint_markers, flies_at_its_speed_spinning_and_goes_on_arrival) {
  build(true, true);
  // 25 units straight along z at the camera's own height, which makes the flight last one second
  // and lets z alone measure it.
  add_soldier(camera_at + vx::vec3{0, 0, 25});
  send_hints();
  ASSERT_EQ(markers().size(), 1u);
  game::hint_mover& m = *markers()[0];
  for (int i = 0; i < 30; ++i) world.step(frame);
  // 30 frames are 0.5 s, hence 12.5 units. The tolerance is slightly more than the 0.42 units
  // covered in one frame.
  EXPECT_NEAR(m.transform().position().z, 12.5f, 0.5f) << "25 units a second";
  EXPECT_NE(m.transform().rotation(), vx::quat::identity()) << "it spins about its x axis";
  // 70 frames in all, about 1.17 s, against the one second needed. The reference m must not be
  // used after this loop, because its marker is gone.
  for (int i = 0; i < 40; ++i) world.step(frame);
  EXPECT_TRUE(markers().empty()) << "removed once it reached the soldier";
}

// A marker must not lead the player to a soldier who can no longer be shot.
struct ending {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*end)(vx::runtime&, vx::game_object&);
};

class soldier_gone : public hint_markers, public testing::WithParamInterface<ending> {};

TEST_P(soldier_gone, takes_his_marker_away_on_the_way) {
  build(true, true);
  // In the 12 frames of this test a marker covers about 5 units, so neither can arrive at 200 or
  // 300; one that disappears does so because its soldier did. The second soldier shows that other
  // markers are left alone.
  vx::game_object& far = add_soldier({0, 0, 200});
  add_soldier({0, 0, 300});
  send_hints();
  for (int i = 0; i < 10; ++i) world.step(frame);
  GetParam().end(world, far);
  world.step(frame);
  world.step(frame);
  const std::vector<game::hint_mover*> left = markers();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->enemy_player->name(), "soldier_1");
}

// Two ways to stop being a target: the dead soldier's object stays in the world with another tag,
// while the removed one leaves the marker with nothing to point at.
INSTANTIATE_TEST_SUITE_P(
    endings, soldier_gone,
    testing::Values(ending{"dies", [](vx::runtime&, vx::game_object& s) { s.set_tag(game::tags::dead_soldier); }},
                    ending{"is_removed", [](vx::runtime& w, vx::game_object& s) { w.destroy(s); }}),
    case_name());

// Which parts the scene has, and the piece of the warning that must name the absent one.
struct missing_part {
  const char* name;
  bool camera, marker;
  const char* said;
};

class hint_without : public hint_markers, public testing::WithParamInterface<missing_part> {};

TEST_P(hint_without, sends_none_and_the_log_says_why) {
  const missing_part& c = GetParam();
  build(c.camera, c.marker);
  // With a living soldier present, the lack of markers can only come from the part left out.
  add_soldier({0, 0, 30});
  send_hints();
  EXPECT_TRUE(markers().empty());
  EXPECT_TRUE(logs.contains(c.said, vx::log_level::warning));
}

// Each row leaves out one part and keeps the other, so the warning can be tied to a single cause.
INSTANTIATE_TEST_SUITE_P(parts, hint_without,
                         testing::Values(missing_part{"camera", false, true, "no camera"},
                                         missing_part{"marker", true, false, "enemy_hint_obj is not set"}),
                         case_name());

}  // namespace
}  // namespace mission_test
