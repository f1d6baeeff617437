// The impact and the end of the effect: who takes the 10000 damage, the kill camera's flight home, and
// every way the effect can be cut short without leaving the game in slow motion or the enemy frozen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "game/mission/GameManager.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_bullet_setter.h"
#include "game/weapons/golden_effect_controller.h"
#include "golden_fixture.h"

namespace golden_test {
namespace {

using game::golden_effect_controller;

// What happens to the target between the shot and the impact, while the bullet is still in flight.
enum class before_arrival { nothing, target_destroyed, target_died };

// A tag to give the object hit, an event during the flight, and the damage expected in the log. An
// empty damage list means no soldier may receive any.
struct impact_case {
  std::string name;
  /// Tag of the object the ray hit; empty for a shot that names no object.
  std::string hit_tag;
  before_arrival meanwhile;
  std::vector<float> damage;
};

void PrintTo(const impact_case& c, std::ostream* os) { *os << c.name; }

class golden_impact : public golden_world, public ::testing::WithParamInterface<impact_case> {};

TEST_P(golden_impact, always_ends_in_normal_time_with_the_camera_home_and_the_flag_cleared) {
  const impact_case& c = GetParam();
  vx::game_object* hit = nullptr;
  if (!c.hit_tag.empty()) {
    hit = target;
    // The tag is changed before the spawn, so the effect sees it from the start of the shot.
    hit->set_tag(vx::name(c.hit_tag));
  }
  spawn(hit);
  // Five frames are well within the flight of some 27, so the target changes while the bullet is
  // on its way.
  world.step_frames(5, frame);
  if (c.meanwhile == before_arrival::target_destroyed) world.destroy(*target);
  // Only the tag changes and the object stays. No damage may follow, so what counts is the tag at
  // the impact, not the one at the shot.
  if (c.meanwhile == before_arrival::target_died) target->set_tag(game::tags::dead_soldier);

  fly_to_impact();
  EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
  EXPECT_TRUE(scope->active_self());
  EXPECT_EQ(damage_log(), c.damage);
  EXPECT_TRUE(golden_effect_controller::is_golden_bullet) << "the flag holds while the camera flies home";

  // The way home is about 100 units at 300 per second, some 20 frames; the limit of 600 only keeps
  // a camera that never arrives from holding up the test.
  step_until([this] { return camera() == nullptr; }, 600);
  EXPECT_EQ(camera(), nullptr);
  EXPECT_FALSE(golden_effect_controller::is_golden_bullet);
  EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

// Damage lands in one case alone: the target still exists and still has the soldier's tag when the
// bullet arrives. The four others must end the effect just as cleanly without it.
INSTANTIATE_TEST_SUITE_P(
    targets, golden_impact,
    ::testing::Values(impact_case{"living_soldier", "enemy_soldier", before_arrival::nothing, {10000.0f}},
                      impact_case{"hostile_that_is_no_soldier", "Enemy", before_arrival::nothing, {}},
                      impact_case{"soldier_that_died_meanwhile", "enemy_soldier", before_arrival::target_died, {}},
                      impact_case{"target_removed_meanwhile", "enemy_soldier", before_arrival::target_destroyed, {}},
                      impact_case{"no_object_named", "", before_arrival::nothing, {}}),
    case_name{});

TEST_F(golden_world, kill_camera_plays_its_clip_in_flight_then_flies_home_at_300_and_removes_itself) {
  // Puts the player behind the muzzle, so the camera has about 120 units to fly, enough frames to
  // measure its speed.
  player->transform().set_position({0, 1.6f, -20});
  vx::game_object& bullet = spawn(target);
  world.step(frame);
  auto* anim = camera()->get_component<vx::animation>();
  EXPECT_TRUE(anim->is_playing("cam_anim1"));
  EXPECT_FLOAT_EQ(anim->speed("cam_anim1"), 2.5f);
  EXPECT_EQ(camera()->transform().parent(), &bullet.transform()) << "the camera rides on the bullet";

  fly_to_impact();
  // The camera must outlive the bullet it rode on; had it stayed a child, it would have gone with
  // it.
  ASSERT_NE(camera(), nullptr);
  EXPECT_EQ(camera()->transform().parent(), nullptr) << "the camera is let go at the impact";
  EXPECT_FALSE(anim->is_playing());

  vx::vec3 home = player->transform().position();
  float distance = vx::distance(camera()->transform().position(), home);
  int frames = 0;
  // Measures how much nearer the camera gets in each frame. Time is normal again, so 300 per
  // second is 300 / 60 = 5 units a frame, and the flag has to hold until the camera is gone.
  while (camera()) {
    ASSERT_LT(frames, 600);
    EXPECT_TRUE(golden_effect_controller::is_golden_bullet);
    world.step(frame);
    ++frames;
    // The camera may remove itself during the step, and then there is no position left to read.
    if (!camera()) break;
    float now = vx::distance(camera()->transform().position(), home);
    EXPECT_NEAR(distance - now, 300 * frame, 1e-2f) << "frame " << frames;
    distance = now;
  }
  EXPECT_FALSE(golden_effect_controller::is_golden_bullet);
  // The step that brings it within 5 also removes it, so the last distance seen can be one frame's
  // flight more: below 5 + 5 = 10.
  EXPECT_LT(distance, 5 + 300 * frame) << "it got within 5 of the player before going";
}

// The ways to interrupt the effect. The first two strike during the flight, the last two concern
// the way home.
enum class cut { bullet_destroyed, bullet_switched_off, camera_destroyed, no_player };

struct cut_case {
  std::string name;
  cut how;
};

void PrintTo(const cut_case& c, std::ostream* os) { *os << c.name; }

class golden_cut_short : public golden_world, public ::testing::WithParamInterface<cut_case> {};

TEST_P(golden_cut_short, never_leaves_slow_motion_or_the_freeze_behind) {
  const cut_case& c = GetParam();
  // Removed before the spawn, so the effect never has a player to return to.
  if (c.how == cut::no_player) world.destroy_immediate(*player);
  vx::game_object& bullet = spawn(target);
  world.step_frames(5, frame);
  // Makes sure the slow motion is really under way before the cut; otherwise the checks at the end
  // would prove nothing.
  ASSERT_LT(world.time_scale(), 0.5f);
  if (c.how == cut::bullet_destroyed) world.destroy(bullet);
  if (c.how == cut::bullet_switched_off) bullet.set_active(false);
  // These two cuts matter only after the impact, when the camera has left the bullet, so the
  // flight is finished first.
  if (c.how == cut::camera_destroyed || c.how == cut::no_player) fly_to_impact();
  if (c.how == cut::camera_destroyed) {
    ASSERT_NE(camera(), nullptr);
    world.destroy(*camera());
  }
  // Whichever way it was cut, the effect gets three frames to restore time, flag and scope.
  world.step_frames(3, frame);
  EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(golden_effect_controller::is_golden_bullet);
  EXPECT_TRUE(scope->active_self());
}

INSTANTIATE_TEST_SUITE_P(ways, golden_cut_short,
                         ::testing::Values(cut_case{"bullet_destroyed_in_flight", cut::bullet_destroyed},
                                           cut_case{"bullet_switched_off_in_flight", cut::bullet_switched_off},
                                           cut_case{"camera_destroyed_on_its_way_home", cut::camera_destroyed},
                                           cut_case{"no_player_to_fly_home_to", cut::no_player}),
                         case_name{});

TEST_F(golden_world, the_mission_scene_clears_a_flag_left_over_from_the_last_mission) {
  // The flag is static, so it outlives the objects and scenes of a mission. It is set by hand here
  // to stand for an effect that never finished.
  golden_effect_controller::is_golden_bullet = true;
  vx::scene_manager scenes{world};
  // The scenes must be registered before start_mission can load one of them.
  vx::register_build_scenes(scenes, vx::assets());
  game::start_mission(scenes, 2);
  EXPECT_EQ(world.find_objects_of_type<game::golden_bullet_setter>().size(), 1u)
      << "scene \"1\" carries one golden_bullet_setter";
  // Clearing is checked after one frame of the new scene, with the setter already known to be in
  // it.
  world.step(frame);
  EXPECT_FALSE(golden_effect_controller::is_golden_bullet);
}

}  // namespace
}  // namespace golden_test
