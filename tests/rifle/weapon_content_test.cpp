// The weapon holder as content ships it: weapons 1 and up in rising tiers with their variant flags, clips,
// animator, zoom steps and scope camera, and every weapon firing and getting ready again with its own
// clip lengths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/MouseLook.h"
#include "game/weapons/cam_send_ref.h"
#include "game/weapons/rotate.h"
#include "rifle_fixture.h"

namespace rifle_test {
namespace {

namespace msg = game::msg;

using game::Gun;

/// Weapon numbers of the variants in the shipped holder.
constexpr int bolt_action_tiers = 4;
constexpr int semi_automatic = 5;
constexpr int machine_gun = 6;
constexpr int rocket_launcher = 7;

class weapon_content : public rifle_world {
 public:
  weapon_content() { vx::install_assets(std::make_unique<vx::asset_db>()); }

  /// The shipped holder in the world, playing weapon `weapon_no`.
  game::GunHanddle& holder_playing(int weapon_no) {
    vx::player_prefs::current().set_int(game::keys::weapon_sel_1, weapon_no);
    vx::game_object& made = vx::instantiate(world, vx::assets().get<vx::prefab>("weapons/weapon_holder"));
    // The look's opening pan would turn and pause the holder; these tests aim the rifle themselves.
    made.get_component<game::MouseLook>()->set_enabled(false);
    made.add_component<probe>();  // stands in for the look control, which hears of the scope camera
    step();
    return *made.get_component<game::GunHanddle>();
  }
};

TEST_F(weapon_content, holds_weapons_1_and_up_with_slot_0_empty) {
  game::GunHanddle& hands = holder_playing(1);
  ASSERT_EQ(static_cast<int>(hands.Guns.size()), rocket_launcher + 1);
  EXPECT_FALSE(hands.Guns[0]);
  for (size_t n = 1; n < hands.Guns.size(); ++n) {
    ASSERT_TRUE(hands.Guns[n]) << "weapon " << n;
    EXPECT_EQ(hands.Guns[n]->object().active_self(), n == 1);
  }
  EXPECT_TRUE(hands.object().compare_tag(game::tags::Player));
  EXPECT_TRUE(hands.FPScamera->object().compare_tag(game::tags::MainCamera));
}

TEST_F(weapon_content, every_weapon_carries_what_the_rifle_relies_on) {
  game::GunHanddle& hands = holder_playing(1);
  for (size_t n = 1; n < hands.Guns.size(); ++n) {
    SCOPED_TRACE("weapon " + std::to_string(n));
    Gun& gun = *hands.Guns[n];
    vx::game_object& model = gun.object();
    EXPECT_TRUE(model.compare_tag(game::tags::gun));
    const auto* clips = model.get_component<vx::animation>();
    ASSERT_NE(clips, nullptr);
    for (const std::string& pose : {gun.ShootPose, gun.BoltPose, gun.ReloadPose}) EXPECT_TRUE(clips->has_clip(pose));
    const auto* raise = model.get_component<vx::animator>();
    ASSERT_NE(raise, nullptr);
    ASSERT_TRUE(raise->controller);
    EXPECT_TRUE(raise->has_parameter("aim"));
    EXPECT_GE(raise->controller->find_state("scope"), 0);
    EXPECT_EQ(gun.ZoomFOVLists.size(), 4u);
    ASSERT_TRUE(gun.scope_cam_to_zoom);
    EXPECT_TRUE(gun.scope_cam_to_zoom->transform().is_child_of(model.transform()));
    EXPECT_NE(gun.scope_cam_to_zoom->object().get_component<game::cam_send_ref>(), nullptr);
    // The shot leaves from the main camera's centre: the scope must look from there, or the head in its
    // crosshair is missed by the scope's offset from the eye.
    const vx::transform& scope = gun.scope_cam_to_zoom->transform();
    const vx::transform& eye = hands.FPScamera->transform();
    EXPECT_LT(vx::distance(scope.position(), eye.position()), 0.03f);
    EXPECT_GT(vx::dot(scope.forward(), eye.forward()), 0.9999f);
    EXPECT_TRUE(gun.golden_bullet_obj);
    EXPECT_TRUE(gun.golden_bullet_pos);
    EXPECT_EQ(gun.NormalCamera.get(), hands.FPScamera.get());
  }
}

TEST_F(weapon_content, the_variants_are_flagged_as_the_rifle_expects_and_the_bolt_actions_rise_in_tier) {
  game::GunHanddle& hands = holder_playing(1);
  for (int n = 1; n <= bolt_action_tiers; ++n) {
    SCOPED_TRACE("weapon " + std::to_string(n));
    const Gun& gun = *hands.Guns[static_cast<size_t>(n)];
    EXPECT_TRUE(gun.is_bolt_action());
    if (n == 1) continue;
    const Gun& lower = *hands.Guns[static_cast<size_t>(n - 1)];
    EXPECT_LT(gun.FireRate, lower.FireRate) << "a higher tier fires sooner";
    EXPECT_LT(gun.KickPower, lower.KickPower) << "and kicks less";
  }
  const Gun& semi = *hands.Guns[semi_automatic];
  EXPECT_TRUE(semi.SemiAuto && semi.InfinityAmmo && !semi.is_machine_gun && !semi.is_rocket_launcher);
  const Gun& mg = *hands.Guns[machine_gun];
  EXPECT_TRUE(mg.is_machine_gun && mg.SemiAuto && mg.InfinityAmmo);
  EXPECT_NE(mg.object().get_component_in_children<game::rotate>(true), nullptr) << "a barrel to spin";
  const Gun& rockets = *hands.Guns[rocket_launcher];
  EXPECT_TRUE(rockets.is_rocket_launcher && !rockets.SemiAuto && !rockets.InfinityAmmo);
}

TEST_F(weapon_content, every_weapon_fires_at_the_head_in_sight_and_gets_ready_again) {
  for (int n = 1; n <= rocket_launcher; ++n) {
    SCOPED_TRACE("weapon " + std::to_string(n));
    vx::runtime own_world;
    vx::player_prefs::current().set_int(game::keys::weapon_sel_1, n);
    vx::game_object& made = vx::instantiate(own_world, vx::assets().get<vx::prefab>("weapons/weapon_holder"));
    made.get_component<game::MouseLook>()->set_enabled(false);
    made.add_component<probe>();
    own_world.step(frame);
    Gun& gun = *made.get_component<game::GunHanddle>()->CurrentGun;
    std::vector<vx::game_object*> soldiers;
    for (float x : {0.0f, 30.0f}) {
      // Built in the holder's world: the fixture's helpers use its own.
      vx::game_object& soldier = own_world.create_object("soldier");
      soldier.set_tag(game::tags::enemy_soldier);
      soldier.add_component<probe>();
      vx::game_object& head = own_world.create_object("head", &soldier.transform());
      head.set_tag(game::tags::head);
      // The rig's bob holds a standing player's camera 0.3 above its rest height.
      head.transform().set_position({x, eye_height + 0.3f, 25});
      head.add_component<vx::sphere_collider>().set_radius(0.3f);
      soldiers.push_back(&soldier);
    }
    own_world.step_frames(128, frame);  // past the first fire-rate gap and the first bolt
    own_world.service<vx::physics_world>().sync_transforms();
    gun.Shoot();
    EXPECT_EQ(soldiers[0]->get_component<probe>()->count(msg::damage_is), 1);
    bool ready = false;
    for (int i = 0; i < 600 && !ready; ++i) {
      own_world.step(frame);
      ready = gun.gunState == Gun::ready && gun.AmmoIn > 0;
    }
    EXPECT_TRUE(ready);
  }
}

}  // namespace
}  // namespace rifle_test
