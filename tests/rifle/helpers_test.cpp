// The barrel spinner and the golden-shot test of the bullet manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "game/weapons/bullet_manager.h"
#include "game/weapons/rotate.h"
#include "rifle_fixture.h"

namespace rifle_test {
namespace {

// An axis name and the rotation expected after a single step from rest.
struct spin_case {
  std::string axis;
  vx::vec3 euler_after_one_frame;
};

TEST_F(rifle_world, the_spinner_turns_y_per_frame_and_the_other_axes_per_second) {
  // The expected turn for x and z scales with the frame's length, while y turns by a plain 10
  // whatever the length. A minus sign in the name reverses the turn.
  const float per_frame = 10 * frame;
  for (const spin_case& c :
       {spin_case{"y", {0, 10, 0}}, spin_case{"x", {per_frame, 0, 0}}, spin_case{"z", {0, 0, per_frame}},
        spin_case{"-x", {-per_frame, 0, 0}}, spin_case{"-z", {0, 0, -per_frame}}}) {
    SCOPED_TRACE(c.axis);
    vx::game_object& barrel = world.create_object("barrel");
    auto& spinner = barrel.add_component<game::rotate>();
    spinner.rotate_along = c.axis;
    step();
    // Compares the angle between the two rotations, which allows for rounding and does not depend
    // on the sign of the quaternion.
    EXPECT_LT(vx::angle(barrel.transform().rotation(), vx::quat::euler(c.euler_after_one_frame)), 1e-3f);
    // Puts this barrel out of play, so the next case steps with one active spinner.
    barrel.set_active(false);
  }
}

TEST_F(rifle_world, a_spinner_with_an_unknown_axis_stays_still_and_says_so_every_frame) {
  vx::game_object& barrel = world.create_object("barrel");
  barrel.add_component<game::rotate>().rotate_along = "w";
  step(3);
  // Exact equality is right here: no turn is applied, so there is no rounding to allow for.
  EXPECT_EQ(barrel.transform().rotation(), vx::quat::identity());
  int said = 0;
  // Adds 1 for an entry that matches character for character, the object's name included. Three
  // steps must give three.
  for (const auto& e : logs.entries()) said += e.text == "please! check your cordinate for rotating for barrel";
  EXPECT_EQ(said, 3);
}

TEST_F(rifle_world, the_shot_is_golden_exactly_when_one_living_soldier_is_left) {
  game::bullet_manager& manager = game::bullet_manager::mInstance();
  std::vector<vx::game_object*> soldiers;
  EXPECT_FALSE(manager.should_golden_bullet(nullptr)) << "nobody left";
  for (int i = 0; i < 2; ++i) soldiers.push_back(&add_soldier({10.0f * static_cast<float>(i), 0, 50}));
  EXPECT_FALSE(manager.should_golden_bullet(nullptr));
  // Two soldiers stand, and retagging one leaves a count of one. The next step restores that tag
  // and hides the other soldier, so the count is one again for a different reason.
  soldiers[0]->set_tag("dead_soldier");
  EXPECT_TRUE(manager.should_golden_bullet(nullptr));
  soldiers[0]->set_tag("enemy_soldier");
  soldiers[1]->set_active(false);
  EXPECT_TRUE(manager.should_golden_bullet(nullptr)) << "inactive soldiers are not counted";

  manager.set_enemy_tag("");
  EXPECT_EQ(manager.enemy_tag, "enemy_soldier");
  manager.set_enemy_tag("Enemy");
  // No soldier carries the new tag, so the count is zero and the shot is not golden.
  EXPECT_FALSE(manager.should_golden_bullet(nullptr));
}

}  // namespace
}  // namespace rifle_test
